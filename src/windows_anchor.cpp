// Keeps the window library non-empty while its folders fill up.
namespace puckrush {
int windowsAnchor = 0;
}
