/*
 * Pairs the names of callback types with the plain shape a script callback needs to serve them,
 * and makes the converter that checks a callback against such a shape. Small helpers spell the
 * type names and shapes, so a row reads as name, then shape. The table is built once and only read
 * afterwards; a converter holds its own copy of its shape and works without the table. The fit is
 * judged when a callback is converted, but a mismatch shows only when the result is invoked.
 */
#include "script_host/bindings/DelegateConverterList.h"

#include "platform/script/DomainState.h"
#include "script_host/bindings/CallbackTypes.h"

namespace Vexa::Helper {

using namespace CallbackTypes;
using script::DelegateShape;

namespace {

// Takes both parts by value, so the vector built from a row's braces is moved on into the shape;
// the result type comes last, after the parameters.
DelegateShape F(std::vector<std::string> parameters, std::string result) {
  return DelegateShape::Function(std::move(parameters), std::move(result));
}

DelegateShape M(std::vector<std::string> parameters) {
  return DelegateShape::Method(std::move(parameters));
}

// Shared by rows 22, 28, 35 and 36, whose callbacks take nothing and return nothing; a change here
// reaches all four.
const DelegateShape kArgumentless = M({});

// Covers the one-argument form only; rows 28 and 35 write the argument-less type as a bare name.
std::string EngineAction(const std::string& argument) {
  return Generic("Engine.Events.EngineAction", {argument});
}
std::string Setter(const std::string& type) {
  return Generic("Tweening.TweenSetter", {type});
}
// A getter takes nothing and returns the type, so its rows use F({}, type), the mirror of the
// setter's M({type}).
std::string Getter(const std::string& type) {
  return Generic("Tweening.TweenGetter", {type});
}
// `arguments` is the event-data type alone: the rows put kObject before it in the shape, since a
// System.EventHandler passes the sender first.
std::string Handler(const std::string& arguments) {
  return Generic("System.EventHandler", {arguments});
}
std::string Predicate(const std::string& type) {
  return Generic("System.Predicate", {type});
}

}  // namespace

// Built on the first call, which the language makes thread-safe for local statics; later calls
// return the same vector. Nothing here checks a name against its shape: the halves of a row agree
// only because they are written that way, as in Predicate(kString) with one string in and kBool
// out. Rows 28 and 35 are identical, so it makes no difference which of them is used.
const std::vector<ConverterRow>& DelegateConverterRows() {
  static const std::vector<ConverterRow> rows = {
      {Generic("System.Comparison", {kAdaptor}), F({kAdaptor, kAdaptor}, kInt32)},  // 1
      {Setter(kInt64), M({kInt64})},                                                // 2
      {Getter(kInt64), F({}, kInt64)},                                              // 3
      {EngineAction(kVector2), M({kVector2})},                                      // 4
      {"Skeleton.TrackEntryDelegate", M({kTrackEntry})},                            // 5
      {"Gallery.MediaPickCallback", M({kString})},                                  // 6
      {EngineAction(kUIEventData), M({kUIEventData})},                              // 7
      {"Http.WebSockets.OpenedCallback", M({kWebSocket})},                          // 8
      {"Http.WebSockets.ClosedCallback", M({kWebSocket, kUInt16, kString})},        // 9
      {"Http.WebSockets.ErrorCallback", M({kWebSocket, kString})},                  // 10
      {"Http.WebSockets.TextMessageCallback", M({kWebSocket, kString})},            // 11
      {"Http.WebSockets.BinaryMessageCallback", M({kWebSocket, kByteArray})},       // 12
      {"Http.WebSockets.IncompleteFrameCallback", M({kWebSocket, kFrameReader})},   // 13
      {Handler(kOpenArgs), M({kObject, kOpenArgs})},                                // 14
      {Handler(kCloseArgs), M({kObject, kCloseArgs})},                              // 15
      {Handler(kMessageArgs), M({kObject, kMessageArgs})},                          // 16
      {Handler(kErrorArgs), M({kObject, kErrorArgs})},                              // 17
      {Setter(kInt32), M({kInt32})},                                                // 18
      {Getter(kInt32), F({}, kInt32)},                                              // 19
      {Setter(kFloat), M({kFloat})},                                                // 20
      {Getter(kFloat), F({}, kFloat)},                                              // 21
      {"Tweening.TweenCallback", kArgumentless},                                    // 22
      {Predicate(kString), F({kString}, kBool)},                                    // 23
      {"System.Threading.ParameterizedThreadStart", M({kObject})},                  // 24
      {EngineAction(kString), M({kString})},                                        // 25
      {EngineAction(kBool), M({kBool})},                                            // 26
      {"System.Threading.WaitCallback", M({kObject})},                              // 27
      {"Engine.Events.EngineAction", kArgumentless},                                // 28
      {EngineAction(kFloat), M({kFloat})},                                          // 29
      {"System.UnhandledExceptionEventHandler", M({kObject, kUnhandledArgs})},      // 30
      {Predicate(kEngineObject), F({kEngineObject}, kBool)},                        // 31
      {Predicate(kScriptInstance), F({kScriptInstance}, kBool)},                    // 32
      {EngineAction(kInt32), M({kInt32})},                                          // 33
      {Generic("System.Action", {kJsonTree}), M({kJsonTree})},                      // 34
      {"Engine.Events.EngineAction", kArgumentless},                                // 35
      {"System.Threading.ThreadStart", kArgumentless},                              // 36
      {Predicate(kRoutineAdaptor), F({kRoutineAdaptor}, kBool)},                    // 37
      {"System.Timers.ElapsedEventHandler", M({kObject, kElapsedArgs})},            // 38
      {Predicate(Pair(kString, kScriptInstance)),
       F({Pair(kString, kScriptInstance)}, kBool)},               // 39
      {Handler(kUnobservedArgs), M({kObject, kUnobservedArgs})},  // 40
  };
  return rows;
}

// The shape is moved into the closure, so the converter does not depend on the caller's argument
// or on a table row staying alive.
script::DelegateConverter MakeDelegateConverter(DelegateShape wrapped) {
  return [wrapped = std::move(wrapped)](const script::ScriptCallback& plain) {
    // Tested before the fit, because the fit is judged through the owner of this target.
    if (plain.Target().IsEmpty()) {
      return script::ScriptCallback::Failing(
          plain, "NullReferenceException: the converted callback holds no script callback");
    }
    // The left test guards the right one: without an owner state there is no delegate registry to
    // ask, and the callback goes back unchanged, just as it does when it fits.
    auto state = plain.Target().Owner();
    if (!state || state->delegates.Fits(plain, wrapped)) return plain;
    return script::ScriptCallback::Failing(plain, "InvalidCastException: a script callback " +
                                                      plain.Shape().ToString() +
                                                      " cannot serve as " + wrapped.ToString());
  };
}

}  // namespace Vexa::Helper
