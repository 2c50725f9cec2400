namespace Vexa.Core {
  // An observable value of the scripts' data models. Its JSON form is a string of its text form.
  public class BindableProperty<T> {
    // Called with the new value after every change.
    public System.Action<T> OnChange;
    // Called with the old value and the value held at that moment, after OnChange.
    public System.Action<T, T> OnChangeWithOldVal;

    T _value;

    public BindableProperty(T val) {
      _value = val;
    }

    public T Value {
      get { return _value; }
      set {
        // Equality of boxed values: NaN equals NaN, 0 equals -0, 1.0m equals 1.00m.
        if (Equals(_value, value)) return;
        T old = _value;
        _value = value;
        if (OnChange != null) OnChange(value);
        if (OnChangeWithOldVal != null) OnChangeWithOldVal(old, _value);
      }
    }

    // Back to the default of T, without any callback.
    public void Clear() {
      _value = default(T);
    }

    public override string ToString() {
      return _value == null ? "null" : _value.ToString();
    }

    public static implicit operator T(BindableProperty<T> property) {
      return property.Value;
    }
  }
}
