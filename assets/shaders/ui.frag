// Every UI texture is sampled the same way (text is white with its coverage
// in alpha) and tinted by the vertex colour; straight alpha.
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;

void main() { o_Color = texture(u_Texture, v_UV) * v_Color; }
