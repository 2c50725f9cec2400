// Native adaptor components as scripts see them: the cross-binding adaptor interface (the script
// instance an adaptor carries) and the wrapper of one adaptor component by its native id.
using Engine;

namespace Vexa.Core {
  public interface ICrossBindingAdaptor {
    // The script instance carried, or null.
    object ILInstance { get; }
  }

  public sealed class AdaptorComponent : Behaviour, ICrossBindingAdaptor {
    static readonly WrapperMap<AdaptorComponent> known =
        new WrapperMap<AdaptorComponent>(id => new AdaptorComponent(id));

    AdaptorComponent(long id) { nativeId = id; }

    internal static AdaptorComponent FromId(long id) { return known.For(id); }

    public object ILInstance {
      get { return ComponentRecords.CarriedBy(nativeId); }
    }

    public override GameObject gameObject {
      get { return GameObject.FromId(ComponentRecords.SceneObjectOfCarrier(nativeId)); }
    }

    public override string name {
      get {
        GameObject o = gameObject;
        return (object)o == null ? "" : o.name;
      }
    }

    internal override bool IsNativeAlive() { return ComponentRecords.SceneObjectOfCarrier(nativeId) != 0; }

    internal override void DestroyNative() { ComponentRecords.DestroyAdaptor(nativeId); }
  }
}
