import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Paths;
import java.util.Arrays;

/**
 * Runs PlatformBridgeDriver from a class loader that is not the system one,
 * so the host classes are invisible to JNI's FindClass on threads that
 * native code attached (as on a phone).
 * Arguments: the folder of the host and driver classes, then the driver's own.
 */
public class IsolatedLauncher {
    public static void main(String[] args) throws Exception {
        URL classes = Paths.get(args[0]).toUri().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes}, ClassLoader.getSystemClassLoader())) {
            Method main = loader.loadClass("PlatformBridgeDriver").getMethod("main", String[].class);
            main.invoke(null, (Object) Arrays.copyOfRange(args, 1, args.length));
        }
    }
}
