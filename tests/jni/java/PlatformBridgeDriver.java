import com.korvane.orchardpop.MyOrchardPop;

import java.util.List;

/**
 * Drives the native game library inside a real JVM and prints what happened,
 * one line per step, for the C++ test to check:
 *   op <name> result=<utf-8 hex or -> pending=<0|1> calls=<host calls joined by ';'>
 *   repeated <name> result=<utf-8 hex or -> pending=<0|1> calls=<host calls joined by ';'>
 *   lookup <method> found=<0|1> pending=<0|1>
 *   state <label> diamonds=<n> isBuyOver=<0|1> AwardWatched=<n> isAdFinished=<n> isNewGiftHave=<0|1>
 * Modes: "full" (the complete host), "missing" (the host lacking methods),
 * "isolated" (run through IsolatedLauncher), "language" (only getLanguage).
 */
public class PlatformBridgeDriver {
    // Hooks of the test-only native library, over the real game library.
    static native String call(String operation, String argument);
    static native String callFromNativeThread(String operation);
    static native String callRepeatedly(String operation, String argument, int count);
    static native String lookup(String className, String method, String signature);
    static native void stepFrame();
    static native String state();
    static native void resetAdvertState();

    static final String DEVICE_ID = "\u8bbe\u5907-\u00e9-\ud83c\udf4e";
    static final String URL = "http://\u4f8b\u3048.jp/\ud83c\udf4e?q=\u00fc";
    static final int REPEATS = 100;
    static final String[] VOID_OPERATIONS = {"askAd", "showAd", "showBannerAd", "hideBannerAd", "loadAwardAd",
                                             "showAwardAd"};

    static void op(String name, String argument) {
        report("op " + name, call(name, argument));
    }

    static void report(String label, String result) {
        List<String> calls = MyOrchardPop.takeCalls();
        System.out.println(label + " " + result + " calls=" + String.join(";", calls));
    }

    static void state(String label) {
        System.out.println("state " + label + " " + state());
    }

    static void hostOperations(boolean fullHost) throws Exception {
        if (fullHost) {
            MyOrchardPop.deviceId = DEVICE_ID;
            MyOrchardPop.channel = null;
            MyOrchardPop.version = "2.5.1";
            MyOrchardPop.exitAnswer = "bye";
            MyOrchardPop.javaString = "Pixel \u00e9";
            MyOrchardPop.networkState = 3;
        }
        for (String name : VOID_OPERATIONS) {
            op(name, null);
        }
        for (String name : new String[] {"mobileexitgame", "getDeviceID", "getChannel", "getVersion",
                                         "getNetworkState"}) {
            op(name, null);
        }
        op("getJavaString", "getPhoneModel");
        op("getJavaString", "noSuchMethod");
        op("getJavaString", "failingQuery");
        op("jump2Url", URL);
        op("jump2Url", null);
        report("native-thread askAd", callFromNativeThread("askAd"));
        // Many calls inside one native frame: each must delete its local references.
        report("repeated jump2Url", callRepeatedly("jump2Url", URL, REPEATS));
        report("repeated getDeviceID", callRepeatedly("getDeviceID", null, REPEATS));
        report("repeated askAd", callRepeatedly("askAd", null, REPEATS));

        String host = "com/korvane/orchardpop/MyOrchardPop";
        System.out.println("lookup askAd " + lookup(host, "askAd", "()V"));
        System.out.println("lookup askAd-wrong-signature " + lookup(host, "askAd", "()I"));
        System.out.println("lookup no-such-method " + lookup(host, "noSuchMethod", "()V"));
        System.out.println("lookup no-such-class " + lookup("com/korvane/orchardpop/NoSuchClass", "askAd", "()V"));
    }

    static void advertCallbacks() throws Exception {
        // This thread asked for the rewarded advert (loadAwardAd, showAwardAd
        // above), so it is the game thread: its results apply at once.
        state("start");
        resetAdvertState();
        MyOrchardPop.successAwardAd();
        MyOrchardPop.successAwardAd();
        state("two-successes");
        stepFrame();
        state("two-successes-after-frame");

        resetAdvertState();
        MyOrchardPop.failureAwardAd();
        state("failure");

        op("buy10stars", null);
        state("gift-once");
        op("buy10stars", null);
        state("gift-twice");

        resetAdvertState();
        Thread other = new Thread(() -> {
            MyOrchardPop.successAwardAd();
            MyOrchardPop.failureAwardAd();
        }, "advert-sdk");
        other.start();
        other.join();
        state("other-thread-before-frame");
        stepFrame();
        state("other-thread-after-frame");
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("orchardpop");
        System.load(args[1]);
        switch (args[0]) {
        case "full":
            hostOperations(true);
            advertCallbacks();
            break;
        case "missing":
            hostOperations(false);
            break;
        case "isolated":
            // Loaded by a class loader of its own, as an application's classes are on a phone.
            op("askAd", null);
            report("native-thread askAd", callFromNativeThread("askAd"));
            break;
        case "language":
            op("getLanguage", null);
            break;
        default:
            throw new IllegalArgumentException(args[0]);
        }
        System.out.println("done");
    }
}
