// A script image that declares a host internal call with another signature: refused at load.
using System.Runtime.CompilerServices;

namespace Engine {
  public static class Debug {
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern long Log(object message);
  }
}

namespace HotScript {
  public static class Program {
    public static long Peek() { return Engine.Debug.Log("peek"); }
  }
}
