/*
 * Draws flat-coloured shapes at once, with no batching. Each shape function arranges its points
 * for one GL primitive mode and hands them to drawArrays, which sets the program, uniforms,
 * blending and attributes and issues a single draw call. The projection and the call counter live
 * in one static state, so a projection stays in force for later shapes until it is set again.
 */
#include "engine/render/DrawPrimitives.h"

#include <GLES2/gl2.h>

#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/VertexAttrib.h"

namespace engine {
namespace {

struct PrimitivesState {
    Mat4 projection;
    size_t drawCalls = 0;
};

PrimitivesState& primitives() {
    static PrimitivesState state;
    return state;
}

const GLProgram* readyProgram() {
    const GLProgram* program = ShaderCache::getInstance()->getBuiltProgram(ShaderCache::kPositionUColor);
    return program != nullptr && program->isReady() ? program : nullptr;
}

void drawArrays(GLenum mode, const DrawPrimitives::Point* points, size_t count, DrawPrimitives::Color color) {
    const GLProgram* program = readyProgram();
    // Without a ready program or points nothing is drawn, no GL state changes and the counter
    // stays as it was.
    if (program == nullptr || count == 0) return;
    // The program must be current before the two uniforms are set, because glUniform calls act on
    // the current program.
    program->use();
    program->setMvp(primitives().projection);
    program->setColor(color.r, color.g, color.b, color.a);
    GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLStateCache::enableVertexAttribs(vertexAttribBit(kVertexAttribPosition));
    // Client-side arrays: no buffer may be bound while they are used.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // GL keeps only the pointer here and reads the points during glDrawArrays, so the caller's
    // array need not outlive this function.
    glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(DrawPrimitives::Point), points);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    ++primitives().drawCalls;
}

}  // namespace

void DrawPrimitives::init() { readyProgram(); }

void DrawPrimitives::setProjection(const Mat4& projection) { primitives().projection = projection; }

void DrawPrimitives::drawSolidRect(Point origin, Point destination, Color color) {
    // Strip order, row by row: (0,0) to (2,1) gives (0,0), (2,0), (0,1), (2,1), and the triangles
    // 0-1-2 and 1-2-3 fill the rectangle.
    const Point corners[4] = {origin, {destination.x, origin.y}, {origin.x, destination.y}, destination};
    drawArrays(GL_TRIANGLE_STRIP, corners, 4, color);
}

void DrawPrimitives::drawRect(Point origin, Point destination, Color color) {
    // Here the corners run round the edge, since the strip order above would make the loop cross
    // itself along the diagonals.
    const Point corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawArrays(GL_LINE_LOOP, corners, 4, color);
}

void DrawPrimitives::drawLine(Point from, Point to, Color color) {
    const Point ends[2] = {from, to};
    drawArrays(GL_LINES, ends, 2, color);
}

void DrawPrimitives::drawSolidPoly(const Point* points, size_t count, Color color) {
    if (count < 3) return;
    drawArrays(GL_TRIANGLE_FAN, points, count, color);
}

void DrawPrimitives::drawSolidTriangles(const Point* points, size_t count, Color color) {
    // An incomplete last triangle is dropped: 7 points draw 6, and 2 points draw nothing.
    drawArrays(GL_TRIANGLES, points, count - count % 3, color);
}

size_t DrawPrimitives::drawCalls() { return primitives().drawCalls; }

void DrawPrimitives::resetDrawCalls() { primitives().drawCalls = 0; }

}  // namespace engine
