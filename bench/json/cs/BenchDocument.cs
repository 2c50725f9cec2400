// The bench's document: a few thousand nested records (mixed fields, lists, a dictionary), written
// to JSON and read back by the shell's mapper and by Json.NET in the same domain.
using System.Collections.Generic;
using Json;
using Newtonsoft.Json;

namespace JsonBench {
  public class Item {
    public string id;
    public int quantity;
    public double price;
  }

  public class Entry {
    public int id;
    public string name;
    public double score;
    public bool active;
    public long stamp;
    public List<int> tags;
    public List<Item> items;
    public Dictionary<string, int> counters;
    public Item best;
  }

  public class Document {
    public List<Entry> entries;
  }

  public static class Runs {
    static Document document;

    // Builds the document; returns the length of its JSON text.
    public static int Prepare(int count) {
      document = new Document { entries = new List<Entry>() };
      for (int i = 0; i < count; ++i) {
        var entry = new Entry {
          id = i,
          name = "entry \"" + i + "\" \u00e9t\u00e9",
          score = i * 0.37 + 0.5,
          active = i % 3 == 0,
          stamp = 1700000000000L + i * 977L,
          tags = new List<int> { i % 7, i % 11, i % 13, 42 },
          items = new List<Item>(),
          counters = new Dictionary<string, int> { { "wins", i % 17 }, { "losses", i % 5 }, { "draws", 3 } },
          best = new Item { id = "b" + i, quantity = i % 9, price = 1.25 },
        };
        for (int k = 0; k < 3; ++k) {
          entry.items.Add(new Item { id = "item-" + i + "-" + k, quantity = k + 1, price = 9.99 * (k + 1) });
        }
        document.entries.Add(entry);
      }
      return JsonMapper.ToJson(document).Length;
    }

    public static int Ours() {
      string text = JsonMapper.ToJson(document);
      Document back = JsonMapper.ToObject<Document>(text);
      return back.entries.Count + text.Length;
    }

    public static int JsonNet() {
      string text = JsonConvert.SerializeObject(document);
      Document back = JsonConvert.DeserializeObject<Document>(text);
      return back.entries.Count + text.Length;
    }

    // Both read back what they wrote: the same last entry, field by field.
    public static string Check() {
      Document ours = JsonMapper.ToObject<Document>(JsonMapper.ToJson(document));
      Document theirs = JsonConvert.DeserializeObject<Document>(JsonConvert.SerializeObject(document));
      return JsonMapper.ToJson(ours.entries[ours.entries.Count - 1]) + "\n" +
             JsonMapper.ToJson(theirs.entries[theirs.entries.Count - 1]);
    }
  }
}
