// The launcher as the scripts see it: CheckUpdate.Instance stands for the launcher component of the
// loaded scene (null while none is loaded).
public partial class CheckUpdate {
  static readonly CheckUpdate launcher = new CheckUpdate();

  CheckUpdate() {}

  public static CheckUpdate Instance {
    get { return HasLauncher() ? launcher : null; }
  }

  // Starts the launcher's road again; the scripts are loaded afresh at its end.
  public void Reload() {
    ReloadLauncher();
  }
}
