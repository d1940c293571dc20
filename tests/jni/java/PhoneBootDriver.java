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

    static final int WIDTH = 720;
    static final int HEIGHT = 1280;

    static void state(String label) {
        String now = state();
        List<String> calls = MyOrchardPop.takeCalls();
        System.out.println("state " + label + " " + now + " calls=" + String.join(";", calls));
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
        activity.onSurfaceCreated(WIDTH, HEIGHT);
        state("started");
        drawFor(activity, 0.5);
        state("frames");

        // A finger down, moved and up; then two fingers the system takes away.
        activity.renderer().onTouchBegan(0, 360, 900);
        activity.renderer().onTouchesMoved(new int[] {0}, new float[] {365}, new float[] {880});
        activity.renderer().onTouchEnded(0, 365, 880);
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

        // Background while a game screen (not the main menu) shows.
        setProgress(5, 1234);
        activity.onPause();
        activity.onPause();
        state("paused-in-game");
        activity.onDrawFrame();
        state("frame-while-paused");
        activity.onResume();
        activity.onDrawFrame();
        state("resumed-in-game");

        System.out.println("done");
    }
}
