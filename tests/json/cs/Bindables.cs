// Observable values as the data models use them; each case gives the callbacks it saw.
using System.Collections.Generic;
using Vexa.Core;

namespace JsonTests {
  public static class Bindables {
    static List<string> seen = new List<string>();

    static void Watch<T>(BindableProperty<T> p, bool change = true, bool withOld = true) {
      if (change) p.OnChange = v => seen.Add("change " + Text(v));
      if (withOld) p.OnChangeWithOldVal = (o, v) => seen.Add("old " + Text(o) + " new " + Text(v));
    }

    static string Text(object v) {
      if (v == null) return "none";
      if (v is float && (float)v == 0) return 1 / (float)v > 0 ? "+0" : "-0";
      return v.ToString();
    }

    static string Seen(string tail = "") {
      string text = string.Join("; ", seen);
      seen.Clear();
      return tail == "" ? text : text + " | " + tail;
    }

    public static string Run(string name) {
      System.Threading.Thread.CurrentThread.CurrentCulture =
          System.Globalization.CultureInfo.InvariantCulture;
      seen.Clear();
      switch (name) {
        case "same twice": {
          var p = new BindableProperty<int>(0);
          Watch(p);
          p.Value = 5;
          p.Value = 5;
          return Seen();
        }
        case "float nan and zero": {
          var p = new BindableProperty<float>(float.NaN);
          Watch(p);
          p.Value = float.NaN;
          var z = new BindableProperty<float>(0f);
          Watch(z);
          z.Value = -0f;
          return Seen("held " + Text(z.Value));
        }
        case "decimal scale": {
          var p = new BindableProperty<decimal>(1.0m);
          Watch(p);
          p.Value = 1.00m;
          return Seen("held " + p.Value + " text " + p);
        }
        case "object": {
          var p = new BindableProperty<object>(null);
          Watch(p);
          p.Value = null;
          p.Value = "ab";
          p.Value = new string(new[] { 'a', 'b' });
          return Seen();
        }
        case "clear": {
          var p = new BindableProperty<int>(3);
          Watch(p);
          p.Clear();
          p.Value = 3;
          return Seen();
        }
        case "text": {
          return new BindableProperty<object>(null) + " " + new BindableProperty<bool>(true);
        }
        case "only old": {
          var p = new BindableProperty<int>(1);
          Watch(p, false, true);
          p.Value = 2;
          return Seen();
        }
        case "only change": {
          var p = new BindableProperty<int>(1);
          Watch(p, true, false);
          p.Value = 2;
          return Seen();
        }
        case "nested change": {
          var p = new BindableProperty<int>(0);
          p.OnChange = v => {
            seen.Add("change " + v);
            if (v == 1) p.Value = 2;
          };
          p.OnChangeWithOldVal = (o, v) => seen.Add("old " + o + " new " + v);
          p.Value = 1;
          return Seen();
        }
        case "implicit": {
          int v = new BindableProperty<int>(7);
          return v.ToString();
        }
      }
      return "no case " + name;
    }
  }
}
