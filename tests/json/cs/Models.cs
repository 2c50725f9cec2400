// Data models of the mapper tests: nested script types with fields, properties, arrays, lists,
// string-keyed dictionaries and bindable values.
using System.Collections.Generic;
using Vexa.Core;

namespace JsonTests {
  public enum Rank { Low, High = 7 }

  public class Item {
    public string id;
    public int count;
    public double price;
  }

  public struct Point {
    public int x;
    public int y;
  }

  public class Record {
    public string name;
    public int count;
    public long big;
    public float ratio;
    public double weight;
    public bool active;
    public char letter;
    public byte small;
    public uint positive;
    public decimal money;
    public Rank rank;
    public Point where;
    public int[] codes;
    public List<Item> items;
    public Dictionary<string, int> scores;
    public Item main;
    public object anything;
    public Json.JsonData extra;
    public BindableProperty<int> level;
    public int? maybe;
    public double? missing;
    public System.Action ignored;  // no JSON form: left out
    public string Title { get; set; }
    public int Computed { get { return count * 2; } }  // read-only: left out
  }

  public class Holder<T> {
    public BindableProperty<T> p;
  }

  public class FloatBox {
    public float value;
  }

  public class Node {
    public Node next;
  }

  public class NoDefault {
    public NoDefault(int x) {}
  }

  public abstract class Shape {}

  public class ShapeBox {
    public Shape shape;
  }

  public class IntKeys {
    public Dictionary<int, string> byNumber;
  }
}
