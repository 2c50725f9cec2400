/*
 * Builds the table that pairs signatures of engine methods with handlers that answer script calls
 * to them. A handler reads its arguments from the call frame, stops if a read failed, and then
 * serves script types and instances through Tools and ScriptCarrier, and native ones through
 * EngineMethodBindings. Messages go to both sides. The handlers written here keep no state of
 * their own; the delayed-call group shares the DelayedCalls object passed in, which therefore has
 * to outlive the rows.
 */
#include "script_host/bindings/EngineMethodRedirections.h"

#include <string_view>

#include "framework/EngineMethodBindings.h"
#include "framework/EngineWrappers.h"
#include "framework/ScriptCarrier.h"
#include "framework/Tools.h"
#include "platform/device/Debug.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Transform.h"
#include "platform/script/CallFrame.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptDomain.h"
#include "platform/script/StackTrace.h"
#include "script_host/bindings/CreationRedirections.h"
#include "script_host/bindings/DelayedCalls.h"

namespace Vexa::Helper {
namespace {

using Vexa::Core::EngineMethodBindings;
using Vexa::Core::EngineWrappers;
using Vexa::Core::MessageFamily;
using Vexa::Core::Tools;

// --- component queries -------------------------------------------------------------------------

// The receiver of a query, or a raised null-reference error.
script::ScriptRef Receiver(script::CallFrame& frame, int index) {
  // Callers test frame.Failed() afterwards, not the returned reference. An error from the read
  // itself is kept: the null-reference error is raised only when the frame has not failed already.
  script::ScriptRef receiver = frame.GetObject(index);
  if (!receiver && !frame.Failed())
    frame.Raise(script::ScriptError::NullReference, "the receiver of the query is null");
  return receiver;
}

// A receiver without a scene object gives an empty list, which the queries treat like an object
// with no matching component.
std::vector<script::ScriptRef> HotComponents(const script::ScriptRef& receiver,
                                             const script::ScriptType& type) {
  engine::Ref<engine::SceneObject> object = EngineWrappers::SceneObjectOf(receiver);
  return object ? Tools::GetHotComponent(*object, type) : std::vector<script::ScriptRef>();
}

void ComponentQuery(script::CallFrame& frame) {
  script::ScriptRef receiver = Receiver(frame, 1);
  if (frame.Failed()) return;
  script::ScriptType type = frame.GetTypeArgument();
  // Native types are left to the engine's own lookup; a script type is searched among the script
  // instances the object carries, where the first match wins and no match returns an empty
  // reference.
  if (!type.IsScriptType()) {
    frame.Return(EngineMethodBindings::GetComponent(type, receiver));
    return;
  }
  std::vector<script::ScriptRef> found = HotComponents(receiver, type);
  frame.Return(found.empty() ? script::ScriptRef() : found.front());
}

void ComponentsQuery(script::CallFrame& frame) {
  script::ScriptRef receiver = Receiver(frame, 1);
  if (frame.Failed()) return;
  script::ScriptType type = frame.GetTypeArgument();
  std::vector<script::ScriptRef> found;
  if (!type.IsScriptType()) {
    engine::Ref<engine::SceneObject> object = EngineWrappers::SceneObjectOf(receiver);
    if (object) found = EngineMethodBindings::NativeComponents(type, *object);
    // With no match the native branch returns an empty reference, while the script branch below
    // hands even an empty list to NewArray. Script code can tell the two apart, so the difference
    // has to survive a change here.
    frame.Return(found.empty() ? script::ScriptRef() : script::NewArray(type, found));
    return;
  }
  frame.Return(script::NewArray(type, HotComponents(receiver, type)));
}

// The first type of the domain (script or native) whose full name is `name` or ends with
// "." + `name`.
script::ScriptType TypeNamed(const script::ScriptDomain& domain, std::string_view name) {
  // With the name "Hero", "Game.Hero" matches: 9 - 4 - 1 = 4 is the index of the dot.
  // "Game.SuperHero" ends the same way, but index 14 - 4 - 1 = 9 holds 'r', so it is passed over.
  // When two namespaces hold the same short name, the one listed first by LoadedTypes wins.
  for (const script::ScriptType& type : domain.LoadedTypes()) {
    const std::string full = type.FullName();
    if (full == name || (full.ends_with(name) && full.size() > name.size() &&
                         full[full.size() - name.size() - 1] == '.')) {
      return type;
    }
  }
  return {};
}

void QueryByName(script::CallFrame& frame) {
  script::ScriptRef receiver = Receiver(frame, 0);
  const std::string name = frame.GetUtf8(1);
  if (frame.Failed()) return;
  // The native lookup goes first, so a native component hides a script component of the same name;
  // the script types are searched only when it finds nothing.
  if (script::ScriptRef native = EngineMethodBindings::GetComponent(receiver, name)) {
    frame.Return(native);
    return;
  }
  script::ScriptDomain* domain = frame.Domain();
  // Without a domain, or without a type of that name, the type stays empty and the query returns
  // an empty reference instead of raising an error.
  script::ScriptType type = domain ? TypeNamed(*domain, name) : script::ScriptType();
  std::vector<script::ScriptRef> found =
      type ? HotComponents(receiver, type) : std::vector<script::ScriptRef>();
  frame.Return(found.empty() ? script::ScriptRef() : found.front());
}

// --- messages ----------------------------------------------------------------------------------

constexpr std::string_view FamilyName(MessageFamily family) {
  // These names serve twice: in the logged warning and, through AddMessageRows, as part of the
  // redirected signatures. Changing one changes which engine method is redirected.
  switch (family) {
    case MessageFamily::Send:
      return "SendMessage";
    case MessageFamily::Upwards:
      return "SendMessageUpwards";
    case MessageFamily::Broadcast:
      return "BroadcastMessage";
  }
  return "";
}

// Every script component of an object whose own active flag is on gets the message: the
// one-parameter method when a value is given, then the parameterless one.
void DoSendMessageOnHotCode(engine::SceneObject& object, const std::string& name,
                            const script::ScriptRef& value) {
  // Only this object is skipped; the walks over ancestors and descendants go on to the next one.
  if (!object.activeSelf()) return;
  const script::ScriptValue argument = script::Unboxed(value);
  // std::monostate means that no value was given; the overloads without a value pass an empty
  // reference.
  const bool hasValue = !std::holds_alternative<std::monostate>(argument);
  for (const auto& carrier : object.GetComponents<Vexa::Core::ScriptCarrier>()) {
    // A carrier may be gone or hold no instance yet; both cases are passed over.
    script::ScriptRef instance = carrier ? carrier->ILInstance() : script::ScriptRef();
    if (!instance) continue;
    script::ScriptType type = instance.Type();
    if (hasValue) {
      // Both forms can run for one message: a type with Hit(x) and Hit() that is sent "Hit" with 5
      // gets Hit(5) and then Hit().
      if (script::ScriptMethod one = type.Method(name, 1)) one.Invoke(instance, {argument});
    }
    if (script::ScriptMethod none = type.Method(name, 0)) none.Invoke(instance);
  }
}

// Visits each object in its own guard: an error is logged and the walk goes on.
void SendToEach(const std::vector<engine::Ref<engine::SceneObject>>& objects,
                const std::string& name, const script::ScriptRef& value) {
  for (const auto& object : objects) {
    // The reference is tested when its turn comes, because a handler run for an earlier object may
    // have destroyed this one.
    if (object) engine::RunGuarded([&] { DoSendMessageOnHotCode(*object, name, value); });
  }
}

// Nearest parent first, up to the root, without the object itself, which Message has served
// already; a root object gives an empty list. The list is complete before any ancestor is
// messaged, so a handler that changes parents does not alter the walk.
std::vector<engine::Ref<engine::SceneObject>> Ancestors(const engine::SceneObject& object) {
  std::vector<engine::Ref<engine::SceneObject>> found;
  for (engine::Ref<engine::Transform> at = object.transform()->parent(); at; at = at->parent())
    found.push_back(at->gameObject());
  return found;
}

std::vector<engine::Ref<engine::SceneObject>> Descendants(const engine::SceneObject& object) {
  std::vector<engine::Ref<engine::SceneObject>> found;
  // The visit includes the object itself, which the address test leaves out. Inactive objects are
  // collected too and dropped later by their own flag, so a child whose own flag is on still gets
  // the message under a parent that is switched off.
  object.VisitHierarchy(/*include_inactive=*/true, [&](const engine::SceneObject& visited) {
    if (&visited != &object) found.emplace_back(const_cast<engine::SceneObject*>(&visited));
  });
  return found;
}

// The object's own script components come first, then the engine's native send, then the script
// components of its ancestors or descendants. A receiver without a scene object ends the send
// silently, with no warning logged.
void Message(MessageFamily family, const script::ScriptRef& receiver, const std::string& name,
             const script::ScriptRef& value, engine::SendMessageOptions options) {
  engine::Ref<engine::SceneObject> object = EngineWrappers::SceneObjectOf(receiver);
  if (!object) return;
  // The text says that the call was redirected, that both script and native methods of this name
  // will be tried, and that an error about a missing native one can be ignored.
  engine::Debug::LogWarning(std::string(FamilyName(family)) +
                            "方法被重定向了，会尝试调用热更+本地脚本的'" + name +
                            "'方法，如果本地没对应，会报错，可忽略");
  DoSendMessageOnHotCode(*object, name, value);
  EngineMethodBindings::Send(family, *object, name, value, options);
  // The native send can run code that destroys the object, so it is tested again before its
  // parents or children are read.
  if (!object) return;
  if (family == MessageFamily::Upwards) SendToEach(Ancestors(*object), name, value);
  if (family == MessageFamily::Broadcast) SendToEach(Descendants(*object), name, value);
}

// The four overloads: (name), (name, value), (name, options), (name, value, options). Without
// options a script's send requires a receiver.
script::Redirection MessageHandler(MessageFamily family, bool withValue, bool withOptions) {
  // Captures by value, since the rows outlive the loop that makes them. The options follow the
  // value when there is one: index 3 for (name, value, options), index 2 for (name, options).
  return [family, withValue, withOptions](script::CallFrame& frame) {
    script::ScriptRef receiver = frame.GetObject(0);
    const std::string name = frame.GetUtf8(1);
    script::ScriptRef value = withValue ? frame.GetObject(2) : script::ScriptRef();
    const engine::SendMessageOptions options =
        withOptions ? static_cast<engine::SendMessageOptions>(frame.GetInt(withValue ? 3 : 2))
                    : engine::SendMessageOptions::RequireReceiver;
    // One test after all the reads covers them together, so a bad argument sends nothing.
    if (!frame.Failed()) Message(family, receiver, name, value, options);
  };
}

void AddMessageRows(RedirectionRows& rows, const char* owner) {
  // Three families with four overloads make 12 rows for an owner. The parameter list in a
  // signature and the two flags beside it must agree, because the handler finds its arguments by
  // index: "(object,string,int)" goes with no value and with options.
  for (MessageFamily family :
       {MessageFamily::Send, MessageFamily::Upwards, MessageFamily::Broadcast}) {
    const std::string head = std::string(owner) + "::" + std::string(FamilyName(family));
    rows.emplace_back(head + "(object,string)", MessageHandler(family, false, false));
    rows.emplace_back(head + "(object,string,object)", MessageHandler(family, true, false));
    rows.emplace_back(head + "(object,string,int)", MessageHandler(family, false, true));
    rows.emplace_back(head + "(object,string,object,int)", MessageHandler(family, true, true));
  }
}

// --- the log -----------------------------------------------------------------------------------

script::Redirection LogWithStack(void (*write)(std::string_view)) {
  // The stack is taken inside the handler, while the script's call is still under way, so it
  // belongs to the place that logged. `write` is a plain function pointer, so one handler body
  // serves all three log levels.
  return [write](script::CallFrame& frame) {
    const std::string text = frame.GetText(0);
    if (frame.Failed()) return;
    write(text + "\n\n==========Mono StackTrace==========\n" + script::CurrentStackTrace());
  };
}

// --- delayed calls -----------------------------------------------------------------------------

struct DelayedTarget {
  // What a delayed call needs from its receiver: the instance the method runs on, and the
  // component whose end also ends the wait.
  script::ScriptRef instance;
  engine::Ref<Vexa::Core::ScriptCarrier> carrier;
};

// The receiver must be a script instance.
std::optional<DelayedTarget> DelayedReceiver(script::CallFrame& frame) {
  // An empty result comes with a failed frame, so callers just return. A null receiver raises the
  // invalid-cast error here, not the null-reference error of the component queries.
  script::ScriptRef instance = frame.GetObject(0);
  if (frame.Failed()) return std::nullopt;
  if (!instance || !instance.Type().IsScriptType()) {
    frame.Raise(script::ScriptError::InvalidCast,
                "the receiver of a delayed call is not a script instance");
    return std::nullopt;
  }
  return DelayedTarget{instance, EngineWrappers::CarrierOf(instance)};
}

// The script method of that name without parameters, on the type or a base.
script::ScriptMethod DelayedMethod(const script::ScriptRef& instance, const std::string& name) {
  // An overload that takes parameters is not found, so the callers treat such a name as a native
  // method.
  return instance.Type().Method(name, 0);
}

// Whether a method of the script type (its bases' included) has a pending call.
bool AnyPending(const DelayedCalls& calls, const script::ScriptRef& instance) {
  // Entries belong to methods, not instances: when two instances share a class, a call waiting for
  // one makes this true for the other as well.
  for (const script::ScriptMethod& method : instance.Type().Methods()) {
    if (calls.IsPending(method)) return true;
  }
  return false;
}

void AddDelayedRows(RedirectionRows& rows, DelayedCalls& calls) {
  rows.emplace_back("Engine.Behaviours::Invoke(object,string,float)",
                    [&calls](script::CallFrame& frame) {
                      auto target = DelayedReceiver(frame);
                      const std::string name = frame.GetUtf8(1);
                      const float time = frame.GetFloat(2);
                      if (!target || frame.Failed()) return;
                      script::ScriptMethod method = DelayedMethod(target->instance, name);
                      // The name decides the side: without a matching script method the call goes
                      // to the engine's own timer, by name, and DelayedCalls never learns of it.
                      if (!method) {
                        EngineMethodBindings::Invoke(target->instance, name, time);
                        return;
                      }
                      calls.Invoke(target->instance, method, time, target->carrier);
                    });
  rows.emplace_back(
      "Engine.Behaviours::InvokeRepeating(object,string,float,float)",
      [&calls](script::CallFrame& frame) {
        auto target = DelayedReceiver(frame);
        const std::string name = frame.GetUtf8(1);
        const float time = frame.GetFloat(2);
        const float interval = frame.GetFloat(3);
        if (!target || frame.Failed()) return;
        script::ScriptMethod method = DelayedMethod(target->instance, name);
        if (!method) {
          EngineMethodBindings::InvokeRepeating(target->instance, name, time, interval);
          return;
        }
        // Delay and interval are passed on as the script gave them; this handler applies no limits
        // of its own.
        calls.InvokeRepeating(target->instance, method, time, interval, target->carrier);
      });
  rows.emplace_back("Engine.Behaviours::CancelInvoke(object)", [&calls](script::CallFrame& frame) {
    auto target = DelayedReceiver(frame);
    if (!target) return;
    // Both sides are cleared, since the script may have started native and script calls. Because
    // entries are shared by a class, this also cancels calls that other instances made of the same
    // methods.
    EngineMethodBindings::CancelInvoke(target->instance);
    for (const script::ScriptMethod& method : target->instance.Type().Methods())
      calls.Cancel(method);
  });
  rows.emplace_back("Engine.Behaviours::CancelInvoke(object,string)",
                    [&calls](script::CallFrame& frame) {
                      auto target = DelayedReceiver(frame);
                      const std::string name = frame.GetUtf8(1);
                      if (!target || frame.Failed()) return;
                      // Makes the same choice as Invoke, so a cancel by name reaches the side on
                      // which a call of that name was started.
                      if (script::ScriptMethod method = DelayedMethod(target->instance, name)) {
                        calls.Cancel(method);
                      } else {
                        EngineMethodBindings::CancelInvoke(target->instance, name);
                      }
                    });
  rows.emplace_back("Engine.Behaviours::IsInvoking(object)", [&calls](script::CallFrame& frame) {
    auto target = DelayedReceiver(frame);
    if (!target) return;
    frame.Return(EngineMethodBindings::IsInvoking(target->instance) ||
                 AnyPending(calls, target->instance));
  });
  rows.emplace_back("Engine.Behaviours::IsInvoking(object,string)",
                    [&calls](script::CallFrame& frame) {
                      auto target = DelayedReceiver(frame);
                      const std::string name = frame.GetUtf8(1);
                      if (!target || frame.Failed()) return;
                      script::ScriptMethod method = DelayedMethod(target->instance, name);
                      // Asks both sides, unlike the cancel by name. The method is tested before
                      // IsPending, as a native name has no script method to look up.
                      frame.Return(EngineMethodBindings::IsInvoking(target->instance, name) ||
                                   (method && calls.IsPending(method)));
                    });
}

// --- object searches ---------------------------------------------------------------------------

std::vector<script::ScriptRef> HotSearch(const script::ScriptType& type) {
  // Searches the adapters Tools lists for the whole program, where HotComponents looks at one
  // object.
  return Tools::GetHotComponent(Tools::GetAllMonoAdapters(), type);
}

void SearchAll(script::CallFrame& frame, const script::ScriptType& type) {
  // Both overloads work out their type before they get here, so this one test also covers a failed
  // read of the type argument.
  if (frame.Failed()) return;
  frame.Return(type.IsScriptType() ? script::NewArray(type, HotSearch(type))
                                   : EngineMethodBindings::FindObjectsOfType(type));
}

void SearchFirst(script::CallFrame& frame, const script::ScriptType& type) {
  if (frame.Failed()) return;
  if (!type.IsScriptType()) {
    frame.Return(EngineMethodBindings::FindObjectOfType(type));
    return;
  }
  // Collects every match and keeps the first, so it costs as much as the full search; with no
  // match the script gets an empty reference.
  std::vector<script::ScriptRef> found = HotSearch(type);
  frame.Return(found.empty() ? script::ScriptRef() : found.front());
}

// The object overloads turn a type object at index 0 into a script type, the generic ones read the
// type argument; from there both share the same search.
void AddSearchRows(RedirectionRows& rows) {
  rows.emplace_back("Engine.Objects::FindObjectsOfType(object)", [](script::CallFrame& frame) {
    SearchAll(frame, EngineMethodBindings::TypeOf(frame.GetObject(0)));
  });
  rows.emplace_back("Engine.Objects::FindObjectsOfType<T>()",
                    [](script::CallFrame& frame) { SearchAll(frame, frame.GetTypeArgument()); });
  rows.emplace_back("Engine.Objects::FindObjectOfType(object)", [](script::CallFrame& frame) {
    SearchFirst(frame, EngineMethodBindings::TypeOf(frame.GetObject(0)));
  });
  rows.emplace_back("Engine.Objects::FindObjectOfType<T>()",
                    [](script::CallFrame& frame) { SearchFirst(frame, frame.GetTypeArgument()); });
}

}  // namespace

// `calls` is captured by reference in the delayed-call handlers, while the returned rows are an
// independent value. The rows are made in a fixed sequence, group by group.
RedirectionRows EngineMethodRedirections(DelayedCalls& calls) {
  RedirectionRows rows;
  AddComponentRows(rows);
  // One handler serves both owners, because the receiver is resolved to its scene object or handed
  // to the bindings as it is; only the signature differs.
  for (const char* owner : {"Engine.SceneObjects", "Engine.Components"})
    rows.emplace_back(std::string(owner) + "::GetComponent<T>(object)", &ComponentQuery);
  for (const char* owner : {"Engine.SceneObjects", "Engine.Components"})
    rows.emplace_back(std::string(owner) + "::GetComponents<T>(object)", &ComponentsQuery);
  for (const char* owner : {"Engine.SceneObjects", "Engine.Components"})
    rows.emplace_back(std::string(owner) + "::GetComponent(object,string)", &QueryByName);
  AddMessageRows(rows, "Engine.SceneObjects");
  AddMessageRows(rows, "Engine.Components");
  rows.emplace_back("Engine.Debug::Log(object)", LogWithStack(&engine::Debug::Log));
  rows.emplace_back("Engine.Debug::LogWarning(object)", LogWithStack(&engine::Debug::LogWarning));
  rows.emplace_back("Engine.Debug::LogError(object)", LogWithStack(&engine::Debug::LogError));
  AddDelayedRows(rows, calls);
  AddSearchRows(rows);
  AddInstantiateRows(rows);
  return rows;
}

}  // namespace Vexa::Helper
