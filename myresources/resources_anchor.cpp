// The resource library needs one object of its own; the pictures and catalogues are added by rcc.
namespace scorvo_resources_anchor {
int anchor = 0;
}
