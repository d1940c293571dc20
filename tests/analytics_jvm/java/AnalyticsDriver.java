import com.korvane.DeviceUtil.AnalysisUtil;

/**
 * Drives the native analytics client inside a real JVM, next to the host's
 * AnalysisUtil class, and prints one line per step for the C++ test:
 *   op <step> <native fields, hex where they carry bytes> calls=<host calls joined by ','>
 * Modes: "full" (the complete host), "missing" (a host lacking some queries).
 */
public class AnalyticsDriver {
    // Hooks of the test-only native library, over the real game library.
    static native String configure();
    static native String query(String method);
    static native String startUpHeader();

    static void report(String label, String result) {
        System.out.println("op " + label + " " + result + " calls=" + String.join(",", AnalysisUtil.takeCalls()));
    }

    static void profile() {
        AnalysisUtil.answer("getDeviceID", "\u8bbe\u5907-\u00e9-\ud83c\udf4e");
        AnalysisUtil.answer("getAndroidVersion", "13");
        AnalysisUtil.answer("getPhoneModel", "Pixel \u00e9");
        AnalysisUtil.answer("getOperator", null);
        AnalysisUtil.fail("getAccess");
        AnalysisUtil.answer("getCountry", "AT");
        AnalysisUtil.answer("getTimeZone", "Europe/Vienna");
        AnalysisUtil.answer("getLanguage", "de");
        AnalysisUtil.answer("getIMSI", "232010000000001");
        AnalysisUtil.answer("getDeviceIDType", "android_id");
        AnalysisUtil.answer("getPackageName", "com.korvane.orchardpop");
        AnalysisUtil.answer("getVersion", "2.0.1");
        AnalysisUtil.answer("getScreenResolution", "720x1280");
        AnalysisUtil.answer("getChannelID", "c7");
        AnalysisUtil.answer("getChannelType", "store");
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("orchardpop");
        System.load(args[1]);
        profile();
        switch (args[0]) {
        case "full":
            report("config", configure());
            report("query-model", query("getPhoneModel"));
            report("query-unknown", query("noSuchQuery"));
            report("header", startUpHeader());
            break;
        case "missing":
            report("config", configure());
            break;
        default:
            throw new IllegalArgumentException(args[0]);
        }
        System.out.println("done");
    }
}
