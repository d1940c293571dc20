package com.korvane.orchardpop;

import com.korvane.engine.EngineRenderer;

import java.util.ArrayList;
import java.util.List;

/**
 * The host activity's boundary as the native game sees it: the static methods
 * the game calls and the two native methods that report a rewarded advert.
 * This build stands in for the phone's activity in the JVM integration test:
 * every call is recorded with the method's name, its JNI descriptor (read
 * from the running frame, not written by hand) and its argument. Its
 * lifecycle methods drive the engine's renderer as a phone activity does,
 * all on the caller's thread, which plays the GL thread.
 */
public class MyOrchardPop {
    private final EngineRenderer renderer = new EngineRenderer();

    /** The activity is created: the game's library is loaded. */
    public void onCreate() { System.loadLibrary("orchardpop"); }

    /** The GL surface is (re)created with the view's size in pixels. */
    public void onSurfaceCreated(int width, int height) { renderer.onSurfaceCreated(width, height); }

    public void onDrawFrame() { renderer.onDrawFrame(); }

    /** A tap: one pointer down and up at a view point. */
    public void onTap(int id, float x, float y) {
        renderer.onTouchBegan(id, x, y);
        renderer.onTouchEnded(id, x, y);
    }

    public EngineRenderer renderer() { return renderer; }

    public void onBackPressed() { renderer.onBackPressed(); }

    public void onPause() { renderer.onPause(); }

    public void onResume() { renderer.onResume(); }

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
