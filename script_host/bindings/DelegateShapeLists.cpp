/*
 * Supplies two fixed lists of callback shapes, spelled with the type names and helpers of
 * CallbackTypes. Each list is a local static that is built on its first request and only read from
 * then on; the two share no state and can be asked for in either order. The list a shape stands in
 * does not settle its kind: F marks one with a result, M one without, and both lists hold rows of
 * the other kind. Apart from the argument-less shape, those wrapped by the converter rows in
 * DelegateConverterList.cpp all stand in one of these lists.
 */
#include "script_host/bindings/DelegateShapeLists.h"

#include "script_host/bindings/CallbackTypes.h"

namespace Vexa::Helper {

using namespace CallbackTypes;
using script::DelegateShape;

namespace {

// The same helper exists in DelegateConverterList.cpp; the unnamed namespace keeps the two
// definitions apart at link time. An empty first list means a callback without parameters, as in
// row 11, F({}, kInt64).
DelegateShape F(std::vector<std::string> parameters, std::string result) {
  return DelegateShape::Function(std::move(parameters), std::move(result));
}

// A shape without a result. Choosing M or F is what makes a row a method or a function shape,
// whichever list it is written in.
DelegateShape M(std::vector<std::string> parameters) {
  return DelegateShape::Method(std::move(parameters));
}

}  // namespace

// Rows 15 and 16 are method shapes that the method list does not repeat, so moving them out of
// here without adding them there would lose them; the converter of the engine action on kVector2
// wraps the shape of row 15. Rows 17 and 31 are the same shape. Many pair rows come in twos, one
// for each half as the result: for Pair(kTransform, kInt64), row 1 returns kTransform and row 3
// kInt64. Rows 5 and 6 do the same for the pair with its halves swapped, which is a type of its
// own.
const std::vector<DelegateShape>& FunctionDelegateShapes() {
  // The number after a row is its position counted from 1, so row 1 is index 0 of the vector, and
  // a row inserted in the middle shifts the numbers after it. The list is const: a further shape
  // is added here in the source, not at run time.
  static const std::vector<DelegateShape> shapes = {
      F({Pair(kTransform, kInt64)}, kTransform),                        // 1
      F({kString, kInt32, kChar}, kChar),                               // 2
      F({Pair(kTransform, kInt64)}, kInt64),                            // 3
      F({kAdaptor}, kInt64),                                            // 4
      F({Pair(kInt64, kTransform)}, kTransform),                        // 5
      F({Pair(kInt64, kTransform)}, kInt64),                            // 6
      F({Pair(kString, kInt64)}, kString),                              // 7
      F({Pair(kString, kInt64)}, kInt64),                               // 8
      F({Pair(kInt32, List(kScriptInstance))}, List(kScriptInstance)),  // 9
      F({Pair(kInt32, List(kScriptInstance))}, kInt32),                 // 10
      F({}, kInt64),                                                    // 11
      F({kString}, kChar),                                              // 12
      F({kInt32}, kAdaptor),                                            // 13
      F({kAdaptor, kAdaptor}, kInt32),                                  // 14
      M({kVector2}),                                                    // 15
      M({kJsonObject}),                                                 // 16
      F({}, kFloat),                                                    // 17
      F({}, kInt32),                                                    // 18
      F({kString}, kBool),                                              // 19
      F({kObject}, kString),                                            // 20
      F({kParameterInfo}, kString),                                     // 21
      F({}, Generic(kTask, {kScriptInstance})),                         // 22
      F({kEngineObject}, kBool),                                        // 23
      F({}, kBool),                                                     // 24
      F({kParameterInfo}, kType),                                       // 25
      F({kType}, kString),                                              // 26
      F({kObject}, kType),                                              // 27
      F({}, kObject),                                                   // 28
      F({List(kScriptInstance)}, kBool),                                // 29
      F({List(kScriptInstance)},
        Generic("System.Collections.Generic.IEnumerable", {kScriptInstance})),  // 30
      F({}, kFloat),                                                            // 31
      F({}, kTask),                                                             // 32
      F({kRoutineAdaptor}, kBool),                                              // 33
      F({kRoutineAdaptor}, kString),                                            // 34
      F({kScriptInstance}, kString),                                            // 35
      F({Pair(kString, kScriptInstance)}, kScriptInstance),                     // 36
      F({Pair(kString, kScriptInstance)}, kBool),                               // 37
      F({Pair(kString, kScriptInstance)}, kString),                             // 38
      F({kType}, kType),                                                        // 39
      F({kAdaptor}, kString),                                                   // 40
  };
  // The reference stays valid until statics are destroyed at program exit, so a caller can keep it
  // without copying the list.
  return shapes;
}

// Row 30 is a function shape, and the one row in either list that takes a kScriptInstance alone
// and returns kBool; the converter of the matching System.Predicate wraps exactly that shape. Rows
// 20 and 29 are the same shape, as are rows 41 and 44, so the 51 rows spell 49 different shapes.
const std::vector<DelegateShape>& MethodDelegateShapes() {
  // Parameter counts are spelled out one by one: kObject taken one to four times fills rows 20 to
  // 23. The order of parameters belongs to the shape too, so row 36 is kBool first and kGameObject
  // second. Row 45 names its second type with a literal instead of a constant.
  static const std::vector<DelegateShape> shapes = {
      M({kTextAsset}),                                                                  // 1
      M({kSharedData}),                                                                 // 2
      M({kPayedData}),                                                                  // 3
      M({kLoginType, kAuthorizedData}),                                                 // 4
      M({kAssetBundle}),                                                                // 5
      M({kAudioClip}),                                                                  // 6
      M({kTrackEntry}),                                                                 // 7
      M({kJsonTree}),                                                                   // 8
      M({kAsyncOperation}),                                                             // 9
      M({kUIEventData}),                                                                // 10
      M({kWebSocket}),                                                                  // 11
      M({kWebSocket, kUInt16, kString}),                                                // 12
      M({kWebSocket, kString}),                                                         // 13
      M({kWebSocket, kByteArray}),                                                      // 14
      M({kWebSocket, kFrameReader}),                                                    // 15
      M({kObject, kOpenArgs}),                                                          // 16
      M({kObject, kMessageArgs}),                                                       // 17
      M({kObject, kCloseArgs}),                                                         // 18
      M({kObject, kErrorArgs}),                                                         // 19
      M({kObject}),                                                                     // 20
      M({kObject, kObject}),                                                            // 21
      M({kObject, kObject, kObject}),                                                   // 22
      M({kObject, kObject, kObject, kObject}),                                          // 23
      M({kInt64}),                                                                      // 24
      M({kInt64, kInt64}),                                                              // 25
      M({kObject, kElapsedArgs}),                                                       // 26
      M({kObjectArray}),                                                                // 27
      M({kEngineObject}),                                                               // 28
      M({kObject}),                                                                     // 29
      F({kScriptInstance}, kBool),                                                      // 30
      M({List(kEngineObject)}),                                                         // 31
      M({Generic("System.Collections.Generic.Dictionary", {kString, kEngineObject})}),  // 32
      M({kBool}),                                                                       // 33
      M({kFloat}),                                                                      // 34
      M({kObject, kUnhandledArgs}),                                                     // 35
      M({kBool, kGameObject}),                                                          // 36
      M({kInt32}),                                                                      // 37
      M({kInt32, kInt32}),                                                              // 38
      M({kString}),                                                                     // 39
      M({kScriptInstance}),                                                             // 40
      M({kGameObject}),                                                                 // 41
      M({kUIComponent, kEngineObject}),                                                 // 42
      M({kTransform, kEngineObject}),                                                   // 43
      M({kGameObject}),                                                                 // 44
      M({kGameObject, "System.Action"}),                                                // 45
      M({kGameObject, kPointerEventData}),                                              // 46
      M({kObject, kUnobservedArgs}),                                                    // 47
      M({kBool, kBool}),                                                                // 48
      M({kFloat, kFloat}),                                                              // 49
      M({kString, kString}),                                                            // 50
      M({kGameObject, kGameObject}),                                                    // 51
  };
  return shapes;
}

}  // namespace Vexa::Helper
