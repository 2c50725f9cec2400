#pragma once
// The adaptors of the interpreter samples (ExampleAPI and GenericExample<T> in the facade): a
// script class deriving from a sample is carried like a script component (wake-up, life-cycle
// items, forwarded messages); ExampleAPI's adaptor also reaches the script's ExampleMethod.

#include <optional>
#include <string>
#include <string_view>

#include "framework/ComponentAdapter.h"
#include "platform/script/AdaptorRegistry.h"

namespace ExampleAPIAdapter {

inline constexpr const char* kBaseType = "ExampleAPI";
inline constexpr const char* kAdaptorType = "ExampleAPIAdapter.Adaptor";

script::CrossBindingAdaptor Binding();

class Adaptor : public ComponentAdapter::Adaptor {
 public:
  // The script's override of ExampleMethod, else the sample's own (which logs).
  void ExampleMethod();

 protected:
  std::string_view FamilyName() const override { return kAdaptorType; }

 private:
  std::optional<script::ScriptMethod> exampleMethod_;
};

}  // namespace ExampleAPIAdapter

namespace GenericExampleAdapter {

inline constexpr const char* kBaseType = "GenericExample`1";
// GenericExample<T> over another script class, and over a class carried by these adaptors
// itself (class Foo : GenericExample<Foo>).
inline constexpr const char* kOverScriptType = "GenericExampleAdapter.Adaptor";
inline constexpr const char* kOverItsAdaptor = "GenericExampleAdapter.SelfAdaptor";

script::CrossBindingAdaptor OverScriptType();
script::CrossBindingAdaptor OverItsAdaptor();

class Adaptor : public ComponentAdapter::Adaptor {
 public:
  explicit Adaptor(std::string family = kOverScriptType) : family_(std::move(family)) {}

 protected:
  std::string_view FamilyName() const override { return family_; }

 private:
  std::string family_;
};

}  // namespace GenericExampleAdapter
