// Sprites, lines and particles: texture times tint times vertex colour.
in vec2 v_UV0;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;

void main() { o_Color = texture(_MainTex, v_UV0) * _Color * v_Color; }
