// Hand-written side of Fixture.Native: a named callback type and the generic wrapper over the
// generated internal call that takes the type argument.
namespace Fixture {
  public delegate bool Filter(int value, string name);

  public static partial class Native {
    public static T Pick<T>() { return (T)Pick(typeof(T)); }
  }
}
