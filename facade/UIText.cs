// A text component as scripts see it: a thin wrapper over its scene object's instance id.
namespace Engine.UI {
  public partial class Text {
    readonly long objectId;

    Text(long objectId) { this.objectId = objectId; }

    // Made by the shell when it hands a text component to a script.
    internal static Text FromObjectId(long objectId) { return new Text(objectId); }

    internal long ObjectId {
      get { return objectId; }
    }

    public string text {
      get { return GetTextOf(objectId); }
      set { SetTextOf(objectId, value ?? ""); }
    }

    public int fontSize {
      get { return FontSizeOf(objectId); }
    }

    public float preferredWidth {
      get { return PreferredWidthOf(objectId); }
    }

    public float preferredHeight {
      get { return PreferredHeightOf(objectId); }
    }

    // The rectangle's size in local units.
    public float rectWidth {
      get { return RectWidthOf(objectId); }
    }

    public float rectHeight {
      get { return RectHeightOf(objectId); }
      set { SetRectHeightOf(objectId, value); }
    }
  }
}
