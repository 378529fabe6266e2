// Tools and props: colour (and an optional texture) under the soft daylight.
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_UV0;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Smoothness;
out vec4 o_Color;

void main() {
  vec4 albedo = texture(_MainTex, v_UV0) * _Color * v_Color;
  o_Color = vec4(SoftLight(albedo.rgb, v_Normal, v_WorldPosition, clamp(_Smoothness, 0.0, 1.0)), albedo.a);
}
