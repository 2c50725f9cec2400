#pragma once
// Mono's names of the types that the delegate shapes and converters name. Types of libraries the
// scripts use directly (tween, skeletal animation, gallery, websockets) are named where their
// callbacks live; a shape or converter whose types no loaded assembly defines matches nothing.

#include <string>
#include <vector>

#include "platform/script/DelegateShape.h"

namespace Vexa::Helper::CallbackTypes {

// "System.Collections.Generic.List<HotScript.Player>": Mono's form of a closed generic type.
std::string Generic(const std::string& type, const std::vector<std::string>& arguments);
std::string Pair(const std::string& key, const std::string& value);
std::string List(const std::string& element);

inline const std::string kInt32 = "System.Int32";
inline const std::string kInt64 = "System.Int64";
inline const std::string kUInt16 = "System.UInt16";
inline const std::string kFloat = "System.Single";
inline const std::string kBool = "System.Boolean";
inline const std::string kChar = "System.Char";
inline const std::string kString = "System.String";
inline const std::string kObject = "System.Object";
inline const std::string kByteArray = "System.Byte[]";
inline const std::string kObjectArray = "System.Object[]";
inline const std::string kParameterInfo = "System.Reflection.ParameterInfo";
inline const std::string kType = "System.Type";
inline const std::string kTask = "System.Threading.Tasks.Task";
inline const std::string kElapsedArgs = "System.Timers.ElapsedEventArgs";
inline const std::string kUnhandledArgs = "System.UnhandledExceptionEventArgs";
inline const std::string kUnobservedArgs =
    "System.Threading.Tasks.UnobservedTaskExceptionEventArgs";

inline const std::string kScriptInstance = script::DelegateShape::kScriptInstance;
inline const std::string kAdaptor = "ComponentAdapter/Adaptor";
inline const std::string kRoutineAdaptor = "Vexa.Core.RoutineAdaptor";

inline const std::string kEngineObject = "Engine.Object";
inline const std::string kGameObject = "Engine.GameObject";
inline const std::string kTransform = "Engine.Transform";
inline const std::string kUIComponent = "Engine.UI.UIBehaviour";
inline const std::string kUIEventData = "Engine.EventSystems.BaseEventData";
inline const std::string kPointerEventData = "Engine.EventSystems.PointerEventData";
inline const std::string kVector2 = "Engine.Vector2";
inline const std::string kTextAsset = "Engine.TextAsset";
inline const std::string kAssetBundle = "Engine.AssetBundle";
inline const std::string kAudioClip = "Engine.AudioClip";
inline const std::string kAsyncOperation = "Engine.AsyncOperation";

inline const std::string kTrackEntry = "Skeleton.TrackEntry";
inline const std::string kJsonTree = "Json.JsonData";
inline const std::string kJsonObject = "Newtonsoft.Json.Linq.JObject";
inline const std::string kWebSocket = "Http.WebSockets.WebSocket";
inline const std::string kFrameReader = "Http.WebSockets.FrameReader";
inline const std::string kOpenArgs = "Sockets.OpenEventArgs";
inline const std::string kMessageArgs = "Sockets.MessageEventArgs";
inline const std::string kCloseArgs = "Sockets.CloseEventArgs";
inline const std::string kErrorArgs = "Sockets.ErrorEventArgs";

inline const std::string kSharedData = "Script.Platform.Share.SharedData";
inline const std::string kPayedData = "Script.Platform.Pay.PayedData";
inline const std::string kLoginType = "Script.Platform.Authorize.LoginType";
inline const std::string kAuthorizedData = "Script.Platform.Authorize.AuthorizedData";

}  // namespace Vexa::Helper::CallbackTypes
