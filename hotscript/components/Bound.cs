// Script classes for the scene binding's tests: one member per kind of field value.
using System.Globalization;
using System.Threading;
using Engine;
using Vexa.Core;

namespace HotScript {
  public class BoundBase : MonoBehaviour {
    protected string inherited = "default";
  }

  public class Bound : BoundBase {
    public string text = "default";
    public bool flag;
    public sbyte i8;
    public byte u8;
    public short i16 = -1;
    public ushort u16;
    public int i32;
    public uint u32;
    public long i64;
    public ulong u64;
    public float f32;
    public decimal dec;
    public double f64;
    public GameObject self;
    public GameObject leaf;
    public Lifecycle buddy;
    public MonoBehaviour anyComponent;
    [ClassBindIgnore] public string Prop { get; set; }
    public string constructorSaw;

    public Bound() {
      GameObject go = gameObject;
      constructorSaw = (object)go == null ? "nothing" : go.name;
    }

    void Awake() { Trace.Add("Awake bound " + text); }
    void Start() { Trace.Add("Start bound"); }
    void Update() { Trace.Add("Update bound"); }
    void LateUpdate() { Trace.Add("Late bound"); }

    static string Name(Object o) { return (object)o == null ? "none" : o.name; }

    public static string Describe(Bound b) {
      return string.Join("|", new[] {
        b.text, b.flag.ToString(), b.inherited, b.Prop ?? "null",
        b.i8.ToString(CultureInfo.InvariantCulture), b.u8.ToString(CultureInfo.InvariantCulture),
        b.i16.ToString(CultureInfo.InvariantCulture), b.u16.ToString(CultureInfo.InvariantCulture),
        b.i32.ToString(CultureInfo.InvariantCulture), b.u32.ToString(CultureInfo.InvariantCulture),
        b.i64.ToString(CultureInfo.InvariantCulture), b.u64.ToString(CultureInfo.InvariantCulture),
        b.f32.ToString(CultureInfo.InvariantCulture), b.dec.ToString(CultureInfo.InvariantCulture),
        b.f64.ToString(CultureInfo.InvariantCulture), Name(b.self), Name(b.leaf),
        b.buddy == null ? "none" : b.buddy.tag, b.anyComponent == null ? "none" : b.anyComponent.GetType().Name,
        b.constructorSaw
      });
    }
  }

  public class PlainBound {
    public string text = "default";
    public PlainBound() { Trace.Add("new plain"); }
    void Awake() { Trace.Add("Awake plain " + text); }
  }

  public class QBound : QBehaviour {
#pragma warning disable 0649  // set by the scene binding
    GameObject _gameObject;
#pragma warning restore 0649
    void Awake() { Trace.Add("Awake qbound on " + ((object)_gameObject == null ? "none" : _gameObject.name)); }
  }

  public static class Culture {
    public static void Use(string name) {
      Thread.CurrentThread.CurrentCulture = new CultureInfo(name);
    }
  }
}
