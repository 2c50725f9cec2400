// The pointer event handed to a pointer handler. The shell's handlers that scripts call read
// nothing from it.
namespace Engine.EventSystems {
  public class PointerEventData {}
}
