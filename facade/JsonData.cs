using System.Collections.Generic;

namespace Json {
  public enum JsonType { Object, Array, String, Int, Long, Double, Boolean }

  // The dynamic tree of a JSON text: one node per value, members in text order. JSON null is a null
  // reference. The mapper fills the fields.
  public sealed class JsonData {
#pragma warning disable 649  // filled by the mapper
    JsonType type;
    bool boolean;
    long integer;
    double real;
    string text;
    string[] names;     // objects: member names, in order
    JsonData[] items;   // objects: member values; arrays: elements
#pragma warning restore 649
    Dictionary<string, int> index;

    JsonData() {}

    public JsonType GetJsonType() {
      return type;
    }

    public bool IsObject { get { return type == JsonType.Object; } }
    public bool IsArray { get { return type == JsonType.Array; } }
    public bool IsString { get { return type == JsonType.String; } }
    public bool IsInt { get { return type == JsonType.Int; } }
    public bool IsLong { get { return type == JsonType.Long; } }
    public bool IsDouble { get { return type == JsonType.Double; } }
    public bool IsBoolean { get { return type == JsonType.Boolean; } }

    // Members of an object, elements of an array; 0 for other values.
    public int Count {
      get { return items == null ? 0 : items.Length; }
    }

    public ICollection<string> Keys {
      get { return names == null ? new string[0] : (string[])names.Clone(); }
    }

    public bool ContainsKey(string key) {
      return IndexOf(key) >= 0;
    }

    // The member named `key`; KeyNotFoundException when there is none.
    public JsonData this[string key] {
      get {
        int at = IndexOf(key);
        if (at < 0) throw new KeyNotFoundException("the JSON " + Describe() + " has no member \"" + key + "\"");
        return items[at];
      }
    }

    // The element at `at` of an array or the member at `at` of an object.
    public JsonData this[int at] {
      get {
        if (items == null) throw new System.InvalidOperationException("the JSON " + Describe() + " has no elements");
        return items[at];
      }
    }

    public static explicit operator string(JsonData data) {
      return data.Expect(JsonType.String).text;
    }

    public static explicit operator bool(JsonData data) {
      return data.Expect(JsonType.Boolean).boolean;
    }

    public static explicit operator int(JsonData data) {
      return checked((int)data.Expect(JsonType.Int).integer);
    }

    public static explicit operator long(JsonData data) {
      if (data.type == JsonType.Int) return data.integer;
      return data.Expect(JsonType.Long).integer;
    }

    public static explicit operator double(JsonData data) {
      if (data.type == JsonType.Int || data.type == JsonType.Long) return data.integer;
      return data.Expect(JsonType.Double).real;
    }

    public string ToJson() {
      return JsonMapper.ToJson(this);
    }

    public override string ToString() {
      return type == JsonType.String ? text : ToJson();
    }

    int IndexOf(string key) {
      if (names == null) return -1;
      if (index == null) {
        index = new Dictionary<string, int>(names.Length);
        for (int i = 0; i < names.Length; ++i) index[names[i]] = i;
      }
      int at;
      return index.TryGetValue(key, out at) ? at : -1;
    }

    JsonData Expect(JsonType wanted) {
      if (type != wanted) throw new System.InvalidCastException("the JSON " + Describe() + " is no " + wanted);
      return this;
    }

    string Describe() {
      return type.ToString().ToLowerInvariant();
    }
  }
}
