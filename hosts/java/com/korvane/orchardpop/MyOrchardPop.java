package com.korvane.orchardpop;

import java.util.ArrayList;
import java.util.List;

/**
 * The host activity's boundary as the native game sees it: the static methods
 * the game calls and the two native methods that report a rewarded advert.
 * This build stands in for the phone's activity in the JVM integration test:
 * every call is recorded with the method's name, its JNI descriptor (read
 * from the running frame, not written by hand) and its argument.
 */
public class MyOrchardPop {
    /** What the device queries answer; a test may set any of them to null. */
    public static String deviceId = "device";
    public static String channel = "channel";
    public static String version = "1.0";
    public static String exitAnswer = "exit";
    public static String javaString = "text";
    public static int networkState = 1;

    private static final List<String> calls = new ArrayList<>();

    /** The calls since the last take, as "name descriptor [argument]". */
    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    private static synchronized void record(String argument) {
        StackWalker.StackFrame frame = StackWalker.getInstance()
                .walk(frames -> frames.skip(1).findFirst()).orElseThrow();
        String entry = frame.getMethodName() + " " + frame.getDescriptor();
        calls.add(argument == null ? entry : entry + " " + argument);
    }

    public static void askAd() { record(null); }
    public static void showAd() { record(null); }
    public static void showBannerAd() { record(null); }
    public static void hideBannerAd() { record(null); }
    public static void loadAwardAd() { record(null); }
    public static void showAwardAd() { record(null); }

    public static String mobileexitgame() { record(null); return exitAnswer; }
    public static String getDeviceID() { record(null); return deviceId; }
    public static String getChannel() { record(null); return channel; }
    public static String getVersion() { record(null); return version; }
    public static String getPhoneModel() { record(null); return javaString; }
    public static int getNetworkState() { record(null); return networkState; }

    /** A query whose implementation fails: the game must survive the exception. */
    public static String failingQuery() { record(null); throw new IllegalStateException("host failure"); }

    /** Records the address as its UTF-16 code units in hexadecimal. */
    public static void openUrl(String url) { record(url == null ? "null" : codeUnits(url)); }

    public static String codeUnits(String text) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length(); ++i) {
            if (i > 0) {
                out.append(',');
            }
            out.append(String.format("%04x", (int) text.charAt(i)));
        }
        return out.toString();
    }

    public static native void successAwardAd();
    public static native void failureAwardAd();
}
