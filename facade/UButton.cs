// A press-scale button as scripts see it: a thin wrapper over its scene object's instance id. A
// wrapper whose button is gone reads its switches as off and clicks nothing.
public partial class UButton {
  readonly long objectId;

  UButton(long objectId) { this.objectId = objectId; }

  // Made by the shell when it hands a button to a script.
  internal static UButton FromObjectId(long objectId) { return new UButton(objectId); }

  // Shrink while pressed.
  public bool IsScale {
    get { return IsScaleOf(objectId); }
    set { SetIsScaleOf(objectId, value); }
  }

  // Ask the scripts for the click sound ("PlaySound") on a click.
  public bool IsAudio {
    get { return IsAudioOf(objectId); }
    set { SetIsAudioOf(objectId, value); }
  }

  // A click as the event system delivers it: the sound, then the rest scale.
  public void OnPointerClick(Engine.EventSystems.PointerEventData eventData) {
    PointerClickOf(objectId);
  }
}
