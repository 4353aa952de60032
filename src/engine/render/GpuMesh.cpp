#include "engine/render/GpuMesh.h"

namespace engine {

GpuMesh GpuMesh::Upload(const Mesh& mesh) {
    auto& gl = Gl();
    GpuMesh out;
    out.indexCount = static_cast<GLsizei>(mesh.indices.size());
    out.doubleSided = mesh.doubleSided;
    gl.GenVertexArrays(1, &out.vertexArray);
    gl.BindVertexArray(out.vertexArray);
    gl.GenBuffers(1, &out.vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                  GL_STATIC_DRAW);
    gl.GenBuffers(1, &out.indexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                  GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, r)));
    gl.EnableVertexAttribArray(4);
    gl.VertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, glow)));
    gl.EnableVertexAttribArray(5);
    gl.VertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, joints)));
    gl.EnableVertexAttribArray(6);
    gl.VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, weights)));
    gl.BindVertexArray(0);
    return out;
}

void GpuMesh::Release() {
    auto& gl = Gl();
    if (!gl.loaded) return;
    if (indexBuffer) gl.DeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) gl.DeleteBuffers(1, &vertexBuffer);
    if (vertexArray) gl.DeleteVertexArrays(1, &vertexArray);
    *this = {};
}

}  // namespace engine
