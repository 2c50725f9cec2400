// Interpreter samples kept in the app's code; nothing in the shell calls them. Script classes may
// derive from the two components (the component adaptor carries them, and the runtime dispatches
// ExampleMethod to a script override).
using Engine;

public class ExampleAPI : MonoBehaviour {
  public virtual void ExampleMethod() { Debug.Log("ExampleAPI::ExampleMethod"); }
}

public class GenericExample<T> : MonoBehaviour {
  public void LogTest() {
    Debug.Log("GenericExample::LogTest, and the type of T is " + typeof(T).FullName);
  }
}

public class JSONTest {
  public int a;
  public float b;
  public double c;
  public bool d;
  public string e;
}

public class GTest<T> {
  public int a;
  public T b;

  public override string ToString() { return string.Format("a={0},b={1}", a, b); }
}
