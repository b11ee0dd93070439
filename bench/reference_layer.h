// The yardstick for rendered frames: one full-screen, depth-tested layer
// with a bilinear-filtered 256 x 256 texture and a trivial shader, cleared,
// presented and waited for like a game frame. A software rasteriser's speed
// moves with the machine's load; a frame's cost as a number of these layers,
// timed in the same run on the same context at the same size, does not.

#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"

namespace bench {

class ReferenceLayer {
public:
    // Needs the platform's context current (its window open).
    explicit ReferenceLayer(engine::sdl::SdlPlatform& platform) : m_platform(platform)
    {
        const char* vertex = "#version 300 es\n"
                             "layout(location = 0) in vec2 aPosition;\n"
                             "out vec2 vUv;\n"
                             "void main() { vUv = aPosition * 0.5 + 0.5; gl_Position = vec4(aPosition, 0.5, 1.0); }\n";
        const char* fragment = "#version 300 es\n"
                               "precision mediump float;\n"
                               "in vec2 vUv;\n"
                               "uniform sampler2D uTexture;\n"
                               "out vec4 fragColor;\n"
                               "void main() { fragColor = texture(uTexture, vUv * 3.0); }\n";
        m_program = glCreateProgram();
        for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(m_program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(m_program);
        std::vector<uint8_t> texels(256 * 256 * 4);
        uint32_t state = 12345u;
        for (uint8_t& t : texels) {
            state = state * 1664525u + 1013904223u;
            t = static_cast<uint8_t>(state >> 24);
        }
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
    }
    ~ReferenceLayer()
    {
        glDeleteBuffers(1, &m_vbo);
        glDeleteVertexArrays(1, &m_vao);
        glDeleteTextures(1, &m_texture);
        glDeleteProgram(m_program);
    }
    ReferenceLayer(const ReferenceLayer&) = delete;
    ReferenceLayer& operator=(const ReferenceLayer&) = delete;

    // One frame: clear, the layer, present, wait. Milliseconds.
    double Frame()
    {
        const auto start = std::chrono::steady_clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_platform.drawableWidth(), m_platform.drawableHeight());
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(m_program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);
        glBindVertexArray(m_vao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        m_platform.Present();
        m_platform.WaitForGpu();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    // The median of `frames` frames after a few to warm up.
    double MedianMilliseconds(int frames = 40)
    {
        for (int i = 0; i < 5; ++i)
            Frame();
        std::vector<double> times;
        for (int i = 0; i < frames; ++i)
            times.push_back(Frame());
        std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
        return times[static_cast<size_t>(frames / 2)];
    }

private:
    engine::sdl::SdlPlatform& m_platform;
    GLuint m_program = 0, m_texture = 0, m_vao = 0, m_vbo = 0;
};

}  // namespace bench
