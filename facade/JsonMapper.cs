namespace Json {
  // Script objects to JSON text and back; the conversions run in native code (the generated part
  // declares them).
  public partial class JsonMapper {
    // A new object of type T filled from the text; a JsonException names what did not fit.
    public static T ToObject<T>(string json) {
      return (T)ToObject(typeof(T), json);
    }

    // The dynamic tree of the text.
    public static JsonData ToObject(string json) {
      return (JsonData)ReadTree(json);
    }
  }
}
