// The JSON forms of floats and bindable values, each case run under a culture the test names.
using System;
using System.Globalization;
using System.Threading;
using Json;
using Vexa.Core;

namespace JsonTests {
  public static class Edges {
    // The outcome of case `name` under `culture` ("" for the invariant culture): the JSON text
    // written, the value read (in invariant text), or the name of the exception.
    public static string Run(string name, string culture) {
      CultureInfo saved = Thread.CurrentThread.CurrentCulture;
      Thread.CurrentThread.CurrentCulture =
          culture == "" ? CultureInfo.InvariantCulture : new CultureInfo(culture);
      try {
        return Case(name);
      } catch (Exception e) {
        return e.GetType().Name;
      } finally {
        Thread.CurrentThread.CurrentCulture = saved;
      }
    }

    // The same on a thread of its own, which sets its own culture.
    public static string RunOnThread(string name, string culture) {
      string outcome = null;
      var thread = new Thread(() => outcome = Run(name, culture));
      thread.Start();
      thread.Join();
      return outcome;
    }

    static string Write<T>(T value) {
      return JsonMapper.ToJson(new Holder<T> { p = new BindableProperty<T>(value) });
    }

    static T Read<T>(string text) {
      return JsonMapper.ToObject<Holder<T>>("{\"p\":" + JsonMapper.ToJson(text) + "}").p.Value;
    }

    static string Show(object value) {
      if (value == null) return "no value";
      if (value is float) return ((float)value).ToString("R", CultureInfo.InvariantCulture);
      if (value is double) return ((double)value).ToString("R", CultureInfo.InvariantCulture);
      if (value is string) return "string " + value;
      return Convert.ToString(value, CultureInfo.InvariantCulture);
    }

    static string FloatJson(float value) {
      return JsonMapper.ToJson(new FloatBox { value = value });
    }

    static string Case(string name) {
      switch (name) {
        case "int write": return Write(-12);
        case "int read": return Show(Read<int>("-12"));
        case "int read padded": return Show(Read<int>(" +7 "));
        case "bool write": return Write(true);
        case "bool read lower": return Show(Read<bool>("true"));
        case "bool read upper padded": return Show(Read<bool>(" TRUE "));
        case "bool read 1": return Show(Read<bool>("1"));
        case "char write": return Write('A');
        case "char read two": return Show(Read<char>("AB"));
        case "char read empty": return Show(Read<char>(""));
        case "object none write": return Write<object>(null);
        case "object none read": return Show(Read<object>("null"));
        case "object 5 write": return Write<object>(5);
        case "object 5 read": return Show(Read<object>("5"));
        case "byte read 256": return Show(Read<byte>("256"));
        case "byte read -0": return Show(Read<byte>("-0"));
        case "float write": return Write(1.23456789f);
        case "float read": return Show(Read<float>("1.234568"));
        case "double write": return Write(1.2345678901234567);
        case "number for bindable":
          return Show(JsonMapper.ToObject<Holder<int>>("{\"p\":5}").p);
        case "float 1.5 write": return Write(1.5f);
        case "float read 1,5": return Show(Read<float>("1,5"));
        case "float read 1.5": return Show(Read<float>("1.5"));
        case "decimal write": return Write(1.50m);
        case "decimal read 1.50": return Show(Read<decimal>("1.50"));
        case "float exporter":
          return FloatJson(0.1f) + " " + FloatJson(1f) + " " + FloatJson(100000f);
        case "float exporter 7 digits": return FloatJson(1.23456789f);
        case "float import 3.0E+38":
          return Show(JsonMapper.ToObject<FloatBox>("{\"value\":3.0E+38}").value);
        case "float import 1E+39":
          return Show(JsonMapper.ToObject<FloatBox>("{\"value\":1E+39}").value);
        case "float import string 3.5":
          return Show(JsonMapper.ToObject<FloatBox>("{\"value\":\"3.5\"}").value);
        case "float exporter NaN": return FloatJson(float.NaN);
        case "double field":
          return JsonMapper.ToJson(new double[] { 0.1, 1, 1e20, 1.5e-5, -2.5, 123456789012345678 });
      }
      return "no case " + name;
    }
  }
}
