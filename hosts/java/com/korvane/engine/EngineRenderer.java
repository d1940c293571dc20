package com.korvane.engine;

/**
 * The engine's side of the GL surface. A phone's activity owns the surface
 * and forwards to one renderer, always on its GL thread (input and
 * lifecycle events are queued onto that thread): every new surface to
 * {@link #onSurfaceCreated}, every frame to {@link #onDrawFrame}, touches
 * in view pixels (origin top-left, y down) with the pointer ids of the
 * gesture, the back key, and pause / resume. The first surface starts the
 * game; a later one means the context was lost and its GL resources are
 * rebuilt. The native library must be loaded first.
 */
public class EngineRenderer {
    public void onSurfaceCreated(int width, int height) { nativeInit(width, height); }

    public void onDrawFrame() { nativeRender(); }

    public void onTouchBegan(int id, float x, float y) { nativeTouchesBegin(id, x, y); }

    public void onTouchesMoved(int[] ids, float[] xs, float[] ys) { nativeTouchesMove(ids, xs, ys); }

    public void onTouchEnded(int id, float x, float y) { nativeTouchesEnd(id, x, y); }

    public void onTouchesCancelled(int[] ids, float[] xs, float[] ys) { nativeTouchesCancel(ids, xs, ys); }

    public void onBackPressed() { nativeBackKey(); }

    public void onPause() { nativeOnPause(); }

    public void onResume() { nativeOnResume(); }

    private native void nativeInit(int width, int height);
    private native void nativeRender();
    private native void nativeTouchesBegin(int id, float x, float y);
    private native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    private native void nativeTouchesEnd(int id, float x, float y);
    private native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    private native void nativeBackKey();
    private native void nativeOnPause();
    private native void nativeOnResume();
}
