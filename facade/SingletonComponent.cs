// Scene singletons as the scripts see them: one object per class that stands for the shell's single
// instance of that component.
public class SingletonComponent<T> where T : SingletonComponent<T>, new() {
  static T instance;

  public static T Instance {
    get {
      if (instance == null) instance = new T();
      return instance;
    }
  }
}
