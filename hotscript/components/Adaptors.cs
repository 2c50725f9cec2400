// Script classes of each kind that a cross-binding adaptor serves, and scripts for the component
// adaptor's animator and camera messages.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using Engine;

namespace HotScript {
  // A routine written as an iterator: the compiler makes its enumerator class.
  public static class Routines {
    public static IEnumerator Counting() {
      try {
        yield return 1;
        yield return 2;
      } finally {
        Trace.Add("routine disposed");
      }
    }

    public static string Show(object value) { return value == null ? "null" : value.ToString(); }

    public static object Thrown() {
      try {
        throw new QuestFailed("the dragon won");
      } catch (QuestFailed e) {
        return e;
      }
    }
  }

  // A plain enumerator written by hand.
  public class Countdown : IEnumerator {
    int left = 2;
    public bool MoveNext() { return left-- > 0; }
    public object Current {
      get { return left; }
    }
    public void Reset() { left = 2; }
  }

  public class OnlyDisposable : IDisposable {
    public void Dispose() { Trace.Add("disposed"); }
  }

  public class QuestFailed : Exception {
    public QuestFailed(string message) : base(message) {}
  }

  public class Stepper : IAsyncStateMachine {
    int steps;
    public void MoveNext() { Trace.Add("step " + ++steps); }
    public void SetStateMachine(IAsyncStateMachine machine) {
      Trace.Add("machine " + (machine == this));
    }
  }

  public class Quest : ExampleAPI {
    void Awake() { Trace.Add("Awake quest"); }
    void Start() { Trace.Add("Start quest"); }
    public override void ExampleMethod() { Trace.Add("ExampleMethod quest"); }
  }

  public class PlainQuest : ExampleAPI {}

  public class OverPlain : GenericExample<Plain> {
    void Start() { Trace.Add("Start over plain"); }
  }

  public class OverItself : GenericExample<OverItself> {
    void Start() { Trace.Add("Start over itself"); }
  }

  public class OverNumber : GenericExample<int> {}

  public class Unbound : Qorvane.Core.DO_NOT_USE.ClassBindNonComponent {}

  public class Walker : MonoBehaviour {}

  public class RootMotion : MonoBehaviour {
    void OnAnimatorMove() { Trace.Add("OnAnimatorMove"); }
  }

  public class PostEffect : MonoBehaviour {
    void OnRenderImage(object source, object destination) { Trace.Add("OnRenderImage"); }
  }
}
