// App as the scripts see it: one object whose members read and write the shell's configuration.
public partial class App {
  static readonly App instance = new App();

  App() {}

  public static App Instance {
    get { return instance; }
  }

  // The resource folder of the running app version.
  public string persistentAssetsPath {
    get { return GetPersistentAssetsPath(); }
  }

  public bool isLog {
    get { return GetIsLog(); }
  }

  public string packageId {
    get { return GetPackageId(); }
    set { SetPackageId(value); }
  }

  public string host {
    get { return GetHost(); }
    set { SetHost(value); }
  }

  public string hotupdateUrl {
    get { return GetHotupdateUrl(); }
    set { SetHotupdateUrl(value); }
  }

  public string forceupdateUrl {
    get { return GetForceupdateUrl(); }
    set { SetForceupdateUrl(value); }
  }
}
