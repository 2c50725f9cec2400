// The reflective half of the scene binding's value step: member types, numbers parsed with the
// invariant culture (scene data is authored data), component picks and member writes. Failures
// come back as a Failure record instead of an exception, so the native side logs them once.
using System;
using System.Globalization;
using System.Reflection;

namespace Vexa.Core {
  public static class ClassBindValues {
    public sealed class Failure {
      public string message;
      public string stackTrace;
      internal Failure(Exception e) {
        message = e.Message;
        stackTrace = e.StackTrace ?? "";
      }
    }

    // Instance and static, public and non-public, inherited statics.
    const BindingFlags AllBindingFlags = (BindingFlags)124;

    static Type MemberType(Type type, string name) {
      FieldInfo field = type.GetField(name, AllBindingFlags);
      if (field == null && type.BaseType != null) field = type.BaseType.GetField(name, AllBindingFlags);
      if (field != null) return field.FieldType;
      PropertyInfo property = type.GetProperty(name, AllBindingFlags);
      if (property == null && type.BaseType != null)
        property = type.BaseType.GetProperty(name, AllBindingFlags);
      return property == null ? null : property.PropertyType;
    }

    public static bool HasMember(object instance, string name) {
      return MemberType(instance.GetType(), name) != null;
    }

    static readonly Type[] NumberTypes = {
      typeof(sbyte), typeof(byte), typeof(short), typeof(ushort), typeof(int), typeof(uint),
      typeof(long), typeof(ulong), typeof(float), typeof(decimal), typeof(double)
    };

    // The text parsed as the member's number type; null when the member is missing or no number.
    public static object ParseNumber(object instance, string name, string text) {
      Type type = MemberType(instance.GetType(), name);
      if (Array.IndexOf(NumberTypes, type) < 0) return null;
      try {
        MethodInfo parse = type.GetMethod("Parse", new[] { typeof(string), typeof(IFormatProvider) });
        return parse.Invoke(null, new object[] { text, CultureInfo.InvariantCulture });
      } catch (TargetInvocationException e) {
        return new Failure(e.InnerException ?? e);
      } catch (Exception e) {
        return new Failure(e);
      }
    }

    // The first candidate whose type can be assigned to the member's type; null when none.
    public static object FirstAssignable(object instance, string name, object[] candidates) {
      Type type = MemberType(instance.GetType(), name);
      if (type == null) return null;
      foreach (object candidate in candidates)
        if (candidate != null && type.IsInstanceOfType(candidate)) return candidate;
      return null;
    }

    // Writes the member: field on the type, on its base, property on the type, on its base. Null
    // when written, else the failure (a missing member fails as a null reference).
    public static Failure SetMember(object instance, string name, object value) {
      try {
        Type type = instance.GetType();
        FieldInfo field = type.GetField(name, AllBindingFlags);
        if (field == null && type.BaseType != null) field = type.BaseType.GetField(name, AllBindingFlags);
        if (field != null) {
          field.SetValue(instance, value);
          return null;
        }
        PropertyInfo property = type.GetProperty(name, AllBindingFlags);
        if (property == null && type.BaseType != null)
          property = type.BaseType.GetProperty(name, AllBindingFlags);
        if (property == null) throw new NullReferenceException("Object reference not set to an instance of an object");
        property.SetValue(instance, value, null);
        return null;
      } catch (TargetInvocationException e) {
        return new Failure(e.InnerException ?? e);
      } catch (Exception e) {
        return new Failure(e);
      }
    }

    public static Engine.GameObject SceneObject(long id) { return Engine.GameObject.FromId(id); }
  }
}

namespace Vexa.Core {
  // Marks members that the editor's binding list leaves out; no effect at run time.
  [System.AttributeUsage(System.AttributeTargets.Field | System.AttributeTargets.Property)]
  public sealed class ClassBindIgnoreAttribute : System.Attribute {}
}
