namespace Vexa.Core {
  // Constants shared by the shell and the scripts.
  public static class ConstMgr {
    public const float Bytes2Mb = 1f / 1048576;

    static readonly object[] nullObjects = new object[0];

    // The empty argument list of reflective calls: the same array on every read.
    public static object[] NullObjects {
      get { return nullObjects; }
    }
  }
}
