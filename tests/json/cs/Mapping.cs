// Round trips of nested script objects, the dynamic tree, and texts that do not fit.
using System;
using System.Collections.Generic;
using Json;
using Vexa.Core;

namespace JsonTests {
  public static class Mapping {
    public static Record Sample() {
      var record = new Record {
        name = "Zed \"quoted\" \u00e9\u4e2d",
        count = -3,
        big = 9007199254740993,
        ratio = 0.1f,
        weight = 2.5,
        active = true,
        letter = 'q',
        small = 255,
        positive = 4000000000,
        money = 12345678901234567890.123456789m,
        rank = Rank.High,
        where = new Point { x = 4, y = -5 },
        codes = new[] { 1, 2, 3 },
        items = new List<Item> { new Item { id = "a", count = 1, price = 0.5 }, null },
        scores = new Dictionary<string, int> { { "x", 1 }, { "y", 2 } },
        main = new Item { id = "m" },
        anything = 42,
        level = new BindableProperty<int>(9),
        maybe = 5,
        Title = "t",
      };
      record.extra = JsonMapper.ToObject("{\"k\":[1,2.5,\"s\",true,null,{}]}");
      return record;
    }

    public static string Write() {
      return JsonMapper.ToJson(Sample());
    }

    // Reads the sample's text back and writes what it read.
    public static string RoundTrip() {
      Record read = JsonMapper.ToObject<Record>(Write());
      return JsonMapper.ToJson(read);
    }

    public static string RoundTripTypes() {
      Record read = JsonMapper.ToObject<Record>(Write());
      return read.items.GetType().Name + " " + read.scores.GetType().Name + " " + read.anything.GetType().Name +
             " " + read.level.Value + " " + read.maybe + " " + read.missing.HasValue + " " + read.money.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    public static string Tree() {
      JsonData tree = JsonMapper.ToObject("{\"a\":{\"b\":[10,\"x\",3000000000]},\"c\":false}");
      string missing;
      try {
        missing = tree["nope"].ToString();
      } catch (KeyNotFoundException e) {
        missing = "KeyNotFoundException " + e.Message;
      }
      JsonData b = tree["a"]["b"];
      return (int)b[0] + " " + (string)b[1] + " " + (long)b[2] + " " + b[2].IsLong + " " +
             (bool)tree["c"] + " " + tree.Count + " " + string.Join(",", tree.Keys) + " | " + missing +
             " | " + tree.ToJson();
    }

    // The outcome of reading `text` as `type`: "ok <its JSON>" or the exception's type and message.
    public static string Read(string type, string text) {
      try {
        return "ok " + JsonMapper.ToJson(ReadAs(type, text));
      } catch (Exception e) {
        return e.GetType().Name + ": " + e.Message;
      }
    }

    static object ReadAs(string type, string text) {
      switch (type) {
        case "Record": return JsonMapper.ToObject<Record>(text);
        case "Node": return JsonMapper.ToObject<Node>(text);
        case "NoDefault": return JsonMapper.ToObject<NoDefault>(text);
        case "ShapeBox": return JsonMapper.ToObject<ShapeBox>(text);
        case "IntKeys": return JsonMapper.ToObject<IntKeys>(text);
        case "int": return JsonMapper.ToObject<int>(text);
        case "tree": return JsonMapper.ToObject(text);
      }
      throw new ArgumentException(type);
    }

    // A read that fails midway leaves the caller's variable as it was.
    public static string FailedReadKeepsTarget() {
      Record target = null;
      try {
        target = JsonMapper.ToObject<Record>("{\"name\":\"x\",\"count\":1,\"small\":999}");
      } catch (JsonException) {
      }
      return target == null ? "untouched" : "half-filled " + target.name;
    }

    public static string WriteCycle() {
      var node = new Node();
      node.next = node;
      try {
        return JsonMapper.ToJson(node);
      } catch (JsonException e) {
        return "JsonException: " + e.Message;
      }
    }

    public static string Nested(int depth) {
      return new string('[', depth) + new string(']', depth);
    }
  }
}
