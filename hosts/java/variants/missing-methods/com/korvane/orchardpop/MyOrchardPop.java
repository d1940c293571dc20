package com.korvane.orchardpop;

import java.util.ArrayList;
import java.util.List;

/**
 * An older host that lacks some methods: no "getNetworkState", no
 * "getDeviceID", no "showAd", and a "getChannel" with another signature.
 * The game must treat each of them as missing.
 */
public class MyOrchardPop {
    private static final List<String> calls = new ArrayList<>();

    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    private static synchronized void record() {
        StackWalker.StackFrame frame = StackWalker.getInstance()
                .walk(frames -> frames.skip(1).findFirst()).orElseThrow();
        calls.add(frame.getMethodName() + " " + frame.getDescriptor());
    }

    public static void askAd() { record(); }
    public static void showBannerAd() { record(); }
    public static void hideBannerAd() { record(); }
    public static void loadAwardAd() { record(); }
    public static void showAwardAd() { record(); }
    public static String mobileexitgame() { record(); return "exit"; }
    public static String getVersion() { record(); return "0.9"; }
    public static int getChannel() { record(); return 7; }
    public static void openUrl(String url) { record(); }

    public static native void successAwardAd();
    public static native void failureAwardAd();
}
