namespace Vexa.Core {
  // The main-thread queue's component and its cap on background runs, as scripts read them.
  public partial class Loom : Engine.Behaviour {
    Loom() {}

    // The one component; null before Init and once it is destroyed.
    public static Loom Current {
      get { return CurrentComponent() as Loom; }
    }

    public static int maxThreads {
      get { return GetMaxThreads(); }
      set { SetMaxThreads(value); }
    }
  }
}
