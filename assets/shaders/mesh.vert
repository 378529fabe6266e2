// Every surface shader's vertex stage: world position, normal, both uv
// channels and the vertex colour for the fragment stage.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV0;
layout(location = 3) in vec2 a_UV1;
layout(location = 4) in vec4 a_Color;

uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform mat3 u_NormalMatrix;

out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_UV0;
out vec2 v_UV1;
out vec4 v_Color;

void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_WorldPosition = world.xyz;
  v_Normal = u_NormalMatrix * a_Normal;
  v_UV0 = a_UV0;
  v_UV1 = a_UV1;
  v_Color = a_Color;
  gl_Position = u_Projection * u_View * world;
}
