import com.korvane.orchardpop.MyOrchardPop;

import java.util.List;

/**
 * Boots the native game inside a real JVM the way a phone does: the
 * activity loads the library, a GL context is made current on this thread
 * (the GL thread), the surface is created at 720 x 1280 and frames,
 * touches, the back key, pause and resume follow. Prints one line per step
 * for the C++ test:
 *   state <label> <key=value ...> calls=<host calls joined by ';'>
 */
public class PhoneBootDriver {
    static native boolean makeContext(int width, int height);
    static native void dropContext();
    static native String state();
    static native void setProgress(int level, int score);
    static native void presetStamina(int stamina, int secondsToNext);
    static native void moveReturnStampBack(int seconds);
    static native String targetInView(String label);

    static final int WIDTH = 720;
    static final int HEIGHT = 1280;

    static void state(String label) {
        String now = state();
        List<String> calls = MyOrchardPop.takeCalls();
        System.out.println("state " + label + " " + now + " calls=" + String.join(";", calls));
    }

    /** Frames until the state shows `wanted` (a "key=value"), at most `seconds` of wall-clock time. */
    static boolean drawUntil(MyOrchardPop activity, String wanted, double seconds) throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            activity.onDrawFrame();
            if ((" " + state() + " ").contains(" " + wanted + " ")) return true;
            Thread.sleep(10);
        }
        return false;
    }

    /** A tap on the first touch target whose label starts with `label`. */
    static void tap(MyOrchardPop activity, String label) {
        String[] at = targetInView(label).split(" ");
        if (at.length == 2) activity.onTap(0, Float.parseFloat(at[0]), Float.parseFloat(at[1]));
    }

    /** Frames at about 60 per second for `seconds` of wall-clock time. */
    static void drawFor(MyOrchardPop activity, double seconds) throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            activity.onDrawFrame();
            Thread.sleep(16);
        }
    }

    public static void main(String[] args) throws Exception {
        MyOrchardPop activity = new MyOrchardPop();
        activity.onCreate();
        System.load(args[0]);
        if (!makeContext(WIDTH, HEIGHT)) {
            System.out.println("no GL context");
            return;
        }
        // Stamina 2 of 5, saved by an earlier run just before this one.
        presetStamina(2, 100);
        activity.onSurfaceCreated(WIDTH, HEIGHT);
        state("started");
        drawUntil(activity, "menuReady=1", 20);
        state("menu-ready");

        // A finger down, moved away and up elsewhere (no button takes it);
        // then two fingers the system takes away.
        activity.renderer().onTouchBegan(0, 360, 700);
        activity.renderer().onTouchesMoved(new int[] {0}, new float[] {200}, new float[] {640});
        activity.renderer().onTouchEnded(0, 40, 640);
        activity.renderer().onTouchBegan(1, 100, 100);
        activity.renderer().onTouchBegan(2, 600, 1200);
        state("two-fingers-down");
        activity.renderer().onTouchesCancelled(new int[] {1, 2}, new float[] {100, 600}, new float[] {100, 1200});
        activity.onBackPressed();
        activity.onDrawFrame();
        state("touches");

        // The phone recreates the surface: the old context is gone.
        dropContext();
        makeContext(WIDTH, HEIGHT);
        activity.onSurfaceCreated(WIDTH, HEIGHT);
        activity.onDrawFrame();
        state("second-surface");

        // The advert network reports on a thread of its own.
        Thread advertThread = new Thread(MyOrchardPop::successAwardAd, "advert-sdk");
        state("before-reward");
        advertThread.start();
        advertThread.join();
        state("reward-before-frame");
        activity.onDrawFrame();
        state("reward-after-frame");

        // Background from the main menu; the phone stays away 1000 s.
        setProgress(5, 1234);
        state("before-pause-in-menu");
        activity.onPause();
        activity.onPause();
        state("paused-in-menu");
        activity.onDrawFrame();
        state("frame-while-paused");
        moveReturnStampBack(1000);
        activity.onResume();
        state("resumed-in-menu");
        activity.onDrawFrame();
        state("frame-after-resume");

        // The classic start button, behind the cover, to a classic level.
        tap(activity, "classic start");
        state("classic-start-tapped");
        drawUntil(activity, "classic=1", 30);
        state("in-classic");
        for (int i = 0; i < 600 && targetInView("tile ").isEmpty(); ++i) {
            activity.onDrawFrame();
            Thread.sleep(10);
        }
        state("board-up");
        // A removal scores in memory; only a save stores it.
        tap(activity, "tile ");
        drawFor(activity, 1.0);

        // Background while the classic screen shows.
        state("before-pause-in-game");
        activity.onPause();
        state("paused-in-game");
        activity.onResume();
        activity.onDrawFrame();
        state("resumed-in-game");

        System.out.println("done");
    }
}
