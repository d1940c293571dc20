package com.korvane.DeviceUtil;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.TimeZone;

/**
 * The host's device queries for the native analytics client: static methods
 * without arguments, each returning one string of the device profile.
 * This build stands in for the phone's class in the JVM integration test and
 * answers from the JVM it runs in (OS version, locale, time zone) where a
 * desktop has such a notion, "" where it has not (operator, IMSI, channel).
 * A test may replace any answer, null included, or make a query throw; every
 * call is recorded with the method's name and its JNI descriptor, read from
 * the running frame rather than written by hand.
 */
public class AnalysisUtil {
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> failing = new HashSet<>();
    private static final List<String> calls = new ArrayList<>();

    static {
        Locale locale = Locale.getDefault();
        answers.put("getDeviceID", "");
        answers.put("getAndroidVersion", System.getProperty("os.version", ""));
        answers.put("getPhoneModel", System.getProperty("os.arch", ""));
        answers.put("getOperator", "");
        answers.put("getAccess", "");
        answers.put("getCountry", locale.getCountry());
        answers.put("getTimeZone", TimeZone.getDefault().getID());
        answers.put("getLanguage", locale.getLanguage());
        answers.put("getIMSI", "");
        answers.put("getDeviceIDType", "");
        answers.put("getPackageName", "com.korvane.orchardpop");
        answers.put("getVersion", "1.0");
        answers.put("getScreenResolution", "");
        answers.put("getChannelID", "");
        answers.put("getChannelType", "");
    }

    /** Replaces the answer of one query (null is a valid answer). */
    public static synchronized void answer(String query, String value) {
        answers.put(query, value);
    }

    /** Makes one query throw, as a failing device API would. */
    public static synchronized void fail(String query) {
        failing.add(query);
    }

    /** The calls since the last take, as "name" + "descriptor". */
    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    private static synchronized String query() {
        StackWalker.StackFrame frame = StackWalker.getInstance()
                .walk(frames -> frames.skip(1).findFirst()).orElseThrow();
        String name = frame.getMethodName();
        calls.add(name + frame.getDescriptor());
        if (failing.contains(name)) {
            throw new IllegalStateException(name + " failed");
        }
        return answers.get(name);
    }

    public static String getDeviceID() { return query(); }
    public static String getAndroidVersion() { return query(); }
    public static String getPhoneModel() { return query(); }
    public static String getOperator() { return query(); }
    public static String getAccess() { return query(); }
    public static String getCountry() { return query(); }
    public static String getTimeZone() { return query(); }
    public static String getLanguage() { return query(); }
    public static String getIMSI() { return query(); }
    public static String getDeviceIDType() { return query(); }
    public static String getPackageName() { return query(); }
    public static String getVersion() { return query(); }
    public static String getScreenResolution() { return query(); }
    public static String getChannelID() { return query(); }
    public static String getChannelType() { return query(); }
}
