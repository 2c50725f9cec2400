// A game that touches much of the class library on every load: generic collections over its own
// value types, LINQ, string formatting, text building, dates, events and interfaces. The reload
// soak loads it thousands of times. (No tasks: a domain whose pool threads ran takes about 100 ms
// longer to unload; tasks are covered by the hostile-script table.)
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Text;

namespace HotScript {
  public struct Cell {
    public int x, y;
    public Cell(int x, int y) { this.x = x; this.y = y; }
  }

  public struct Score : IComparable<Score> {
    public string name;
    public long points;
    public int CompareTo(Score other) { return points.CompareTo(other.points); }
  }

  public interface IUnit {
    int Power { get; }
    string Describe();
  }

  public class Soldier : IUnit {
    public int Power { get { return 3; } }
    public string Describe() { return "soldier"; }
  }

  public class Archer : IUnit, IEquatable<Archer> {
    public int Power { get { return 2; } }
    public string Describe() { return "archer"; }
    public bool Equals(Archer other) { return other != null; }
  }

  public class Pool<T> where T : new() {
    readonly Stack<T> free = new Stack<T>();
    public T Take() { return free.Count > 0 ? free.Pop() : new T(); }
    public void Give(T item) { free.Push(item); }
  }

  public static class Program {
    static event Action<int> Scored;

    public static int RunGame() {
      var board = new Dictionary<Cell, IUnit>();
      for (int i = 0; i < 8; i++) board[new Cell(i, i % 3)] = i % 2 == 0 ? (IUnit)new Soldier() : new Archer();
      int power = board.Values.Sum(u => u.Power);
      var scores = new List<Score>();
      for (int i = 0; i < 16; i++) scores.Add(new Score { name = "p" + i, points = (i * 37) % 11 });
      scores.Sort();
      var top = scores.OrderByDescending(s => s.points).ThenBy(s => s.name).Take(3).Select(s => s.name).ToArray();
      var groups = scores.GroupBy(s => s.points % 3).ToDictionary(g => g.Key, g => g.Count());
      var seen = new HashSet<string>(top);
      var queue = new Queue<KeyValuePair<string, double>>();
      queue.Enqueue(new KeyValuePair<string, double>("speed", 1.5));
      var sorted = new SortedDictionary<string, int> { { "b", 2 }, { "a", 1 } };
      var text = new StringBuilder();
      text.AppendFormat(CultureInfo.InvariantCulture, "{0:N2} {1:yyyy} {2}", power * 1.25, DateTime.Now, Guid.NewGuid());
      text.Append(string.Join(",", top)).Append(groups.Count).Append(seen.Count).Append(queue.Peek().Value);
      text.Append(sorted.First().Key).Append(TimeSpan.FromSeconds(90).ToString());
      int scored = 0;
      Scored += v => scored += v;
      Scored(power);
      var pool = new Pool<List<Cell>>();
      List<Cell> cells = pool.Take();
      cells.AddRange(board.Keys.Where(c => c.y == 0));
      pool.Give(cells);
      int doubled = 2 * power;
      string parsed = int.Parse("42", NumberStyles.Integer, CultureInfo.InvariantCulture).ToString("D4");
      if (text.Length == 0 || scored != power || doubled != 2 * power || parsed != "0042")
        throw new InvalidOperationException("the game computed a wrong result");
      return power;
    }

    public static int Work(int value) {
      var list = new List<int> { value, value };
      return list.Sum();
    }
  }
}
