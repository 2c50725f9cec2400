# make demo   - build the shell, the tools and the sample game, and run the shell's main job
# make test   - build and run every test (SANITIZE=address,undefined or SANITIZE=thread for checked builds)
# make bench  - build and run the benchmarks (release build)
SANITIZE ?=
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
BUILD ?= build$(if $(SANITIZE),-$(subst $(comma),-,$(SANITIZE)))
comma := ,

.PHONY: deps configure build test demo bench format clean

deps:
	@scripts/install-deps.sh

# WERROR is passed only when given, so that a plain "make demo" after "WERROR=ON make test" keeps
# the folder's setting instead of rebuilding everything with other flags.
configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSANITIZE="$(SANITIZE)" $(if $(WERROR),-DWERROR=$(WERROR)) > $(BUILD).configure.log 2>&1 || (cat $(BUILD).configure.log; exit 1)

# The generated makefiles run make again per target; without this each of those prints its
# "Entering/Leaving directory" lines.
NO_DIRECTORY_LINES := -- --no-print-directory

build: configure
	@cmake --build $(BUILD) -j $(JOBS) $(NO_DIRECTORY_LINES)

test: build
	@scripts/run-tests.sh $(BUILD)

demo: configure
	@JOBS=$(JOBS) scripts/demo.sh $(BUILD)

bench:
	@$(MAKE) --no-print-directory build BUILD=build-bench BUILD_TYPE=Release SANITIZE=
	@scripts/run-benches.sh build-bench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-* *.configure.log
