namespace Json {
  // A JSON text or value the mapper cannot read or write: what failed and where.
  public class JsonException : System.Exception {
    public JsonException(string message) : base(message) {}
  }
}
