/*
 * Declares the command line on a CLI11 app whose options write straight into a DevServerOptions,
 * then returns either the filled options or the status to exit with.
 */
#include "tools/devserver/DevServerOptions.h"

#include "platform/cli/CommandLine.h"

namespace devserver {

std::variant<DevServerOptions, int> ParseOptions(int argc, char** argv) {
  // The options below are bound to the fields of this object, so it has to stay in place until
  // parsing is done.
  DevServerOptions o;
  CLI::App app(
      "devserver: the version service and the content server of a development run, on "
      "127.0.0.1 only.\n"
      "  POST /player/account/checkVersion  the version reply, shaped by the modes below\n"
      "  GET  /cdn/res.N/version.txt        the manifest of the folder whose resVersion is N\n"
      "  GET  /cdn/res.N/NAME               a file of that folder",
      "devserver");
  app.footer(
      "Prints \"devserver listening on http://127.0.0.1:PORT\" first, then one line per "
      "request. Stops on SIGINT or SIGTERM.");
  cli::AddValue(app, "--resources", o.resources,
                "resource folder (packres output) of the packed version")
      ->required()
      ->check(CLI::ExistingDirectory);
  cli::AddValue(app, "--port", o.port, "port on 127.0.0.1 (0: a free one)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  // Just the folder's existence is checked here; Bind compares the versions once it has read both
  // manifests.
  cli::AddValue(app, "--newer", o.newer, "newer resources: a folder with a higher resVersion")
      ->check(CLI::ExistingDirectory);
  cli::AddValue(app, "--ban", o.ban_device_id,
                "the version service bans the device, naming DEVICE_ID")
      ->option_text("DEVICE_ID");
  // The presence of a URL is what turns the forced update on.
  cli::AddValue(app, "--force-update", o.store_url,
                "the version service names another app version and this store URL")
      ->option_text("URL");
  // Has an effect only together with --force-update, as the reply reads it in that case alone.
  cli::AddValue(app, "--store-version", o.store_version,
                "the app version of a forced update (default: the caller's + \".1\")");
  app.add_flag("--enable-log", o.enable_log, "the version service switches logging on");
  app.add_flag("--error-status", o.error_status, "the version service answers 500");
  app.add_flag("--malformed", o.malformed, "the version service answers text that is not JSON");
  cli::AddValue(app, "--fail", o.fail_name, "the content server fails file NAME ...")
      ->option_text("NAME");
  // With 0 the file named by --fail is served normally.
  cli::AddValue(app, "--fail-times", o.fail_times, "... N times ...")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  // Changes how a planned failure looks, so without --fail it does nothing.
  app.add_flag("--drop", o.drop, "... by dropping the connection mid-body instead of a 500");
  if (std::optional<int> end = cli::Parse(app, argc, argv)) return *end;
  return o;
}

}  // namespace devserver
