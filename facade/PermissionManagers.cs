// The permission facades' enumerations; their operations are the native members of the same
// classes, which answer fixed values.
public partial class AndroidPermissionManager {
  public enum AndroidPermissionName { Notifications = 0 }
}

public partial class IOSPermissionManager {
  public enum IOSPermissionStatus { None = -1, WaitPermission = 0, HasPermission = 1, NoPermission = 2 }

  public enum IOSPermissionName { Location = 0 }

  // No caller; fixed like the rest.
  public static void TryGetPermissionData(int permissionName) {}
}
