// The yardstick for rendered frames: one full-screen, depth-tested layer
// with a bilinear-filtered 256 x 256 texture and a trivial shader, cleared,
// presented and waited for like a game frame. A software rasteriser's speed
// moves with the machine's load; a frame's cost as a number of these layers,
// timed in the same run on the same context at the same size, does not.
//
// Only the GL work is here, so that the desktop benchmark (bench/render.cpp,
// which presents and waits through its window) and the page's benchmark hook
// (app/web/bench_hook.h, where the browser presents when the animation frame
// ends) draw the very same layer.

#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/gl/gl_api.h"

namespace bench {

class ReferenceLayer {
public:
    // Needs the GL context current.
    ReferenceLayer()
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
        m_textureUniform = glGetUniformLocation(m_program, "uTexture");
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
        glBindTexture(GL_TEXTURE_2D, 0);
        const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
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

    // Clears the default framebuffer of `width` x `height` and draws the layer over it; the caller
    // presents and waits. Leaves no program, texture or vertex array bound for the next frame.
    void Draw(int width, int height)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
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
        glUniform1i(m_textureUniform, 0);
        glBindVertexArray(m_vao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
    }

private:
    GLuint m_program = 0, m_texture = 0, m_vao = 0, m_vbo = 0;
    GLint m_textureUniform = -1;
};

}  // namespace bench
