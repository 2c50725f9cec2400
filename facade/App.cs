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
    set { SetIsLog(value); }
  }

  public bool isDebug {
    get { return GetIsDebug(); }
  }

  public string packageName {
    get { return GetPackageName(); }
    set { SetPackageName(value); }
  }

  // Where the resources packed into the app are.
  public string streamingAssetsPath {
    get { return GetStreamingAssetsPath(); }
  }

  // The version service's URL.
  public string checkVersionUrl {
    get { return GetCheckVersionUrl(); }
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
