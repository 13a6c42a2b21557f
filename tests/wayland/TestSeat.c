/* A weston module for the real-window tests under a headless compositor, which has no input
 * device of its own: it adds a seat with a pointer and a keyboard, and lets the test drive
 * them, list the windows on the screen, close one and take screenshots.
 *
 * The test connects to the Unix socket $XDG_RUNTIME_DIR/quadrel-test-seat and sends one
 * command line per connection; the answer is "ok" (with any data on the lines before it) or
 * "error: why", and then the connection closes.
 *   move X Y              the pointer to that place on the output
 *   button CODE 1|0       press or release an evdev button (272 is the left one)
 *   key CODE 1|0          press or release an evdev key
 *   windows               one line per mapped surface, top of the stack first:
 *                         X Y WIDTH HEIGHT SHELL TITLE (SHELL is 1 for the windows and
 *                         popups a client made through the shell, 0 for the pointer's
 *                         picture, subsurfaces and the desktop)
 *   close TITLE           asks the topmost toplevel with that title to close
 *   shot PATH             writes what the output shows as a binary PPM file, without
 *                         the pointer (as an X screenshot leaves it out)
 *
 * Commands run inside weston's event loop, one at a time, so their order is the order in
 * which they reach the clients. */
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <weston/weston.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-server.h>

/* libweston's input entry points for backends; their header is not installed. */
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x,
                            double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);
void notify_pointer_frame(struct weston_seat* seat);
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec,
                      const char* seat_name);
int weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_release(struct weston_seat* seat);

struct test_seat
{
    struct weston_compositor* compositor;
    struct weston_seat seat;
    int listen_fd;
    struct wl_event_source* source;
    struct wl_listener destroy_listener;
    /* A screenshot waits for the next frame, painted with the pointer hidden. */
    struct wl_listener frame_listener;
    FILE* shot_client;
    char shot_path[4096];
    struct weston_view* hidden_sprite;
    char path[sizeof(((struct sockaddr_un*)0)->sun_path)];
};

static struct weston_output* first_output(struct test_seat* ts)
{
    struct weston_output* output;
    wl_list_for_each(output, &ts->compositor->output_list, link) return output;
    return NULL;
}

static void reply(FILE* out, const char* error)
{
    if (error)
        fprintf(out, "error: %s\n", error);
    else
        fprintf(out, "ok\n");
}

static const char* run_shot(struct test_seat* ts, const char* path)
{
    struct weston_output* output = first_output(ts);
    if (!output || !ts->compositor->renderer || !ts->compositor->renderer->read_pixels)
        return "no output to read (start weston with --use-pixman)";
    int width = output->current_mode->width;
    int height = output->current_mode->height;
    uint32_t* pixels = malloc((size_t)width * (size_t)height * 4);
    if (!pixels)
        return "out of memory";
    if (ts->compositor->renderer->read_pixels(output, PIXMAN_a8r8g8b8, pixels, 0, 0,
                                              (uint32_t)width, (uint32_t)height) < 0) {
        free(pixels);
        return "the renderer gave no pixels";
    }
    FILE* file = fopen(path, "wb");
    if (!file) {
        free(pixels);
        return strerror(errno);
    }
    fprintf(file, "P6\n%d %d\n255\n", width, height);
    unsigned char* row = malloc((size_t)width * 3);
    for (int y = 0; row && y < height; y++) {
        for (int x = 0; x < width; x++) {
            uint32_t p = pixels[(size_t)y * (size_t)width + (size_t)x];
            row[3 * x] = (unsigned char)(p >> 16);
            row[3 * x + 1] = (unsigned char)(p >> 8);
            row[3 * x + 2] = (unsigned char)p;
        }
        fwrite(row, 3, (size_t)width, file);
    }
    free(row);
    free(pixels);
    return fclose(file) == 0 ? NULL : "the picture could not be written";
}

static void show_sprite(struct test_seat* ts)
{
    if (!ts->hidden_sprite)
        return;
    struct weston_pointer* pointer = weston_seat_get_pointer(&ts->seat);
    /* Put back only if it is still the pointer's picture and no one has placed it since. */
    if (pointer && pointer->sprite == ts->hidden_sprite &&
        wl_list_empty(&ts->hidden_sprite->layer_link.link)) {
        weston_layer_entry_insert(&ts->compositor->cursor_layer.view_list,
                                  &ts->hidden_sprite->layer_link);
        weston_view_geometry_dirty(ts->hidden_sprite);
        weston_surface_damage(ts->hidden_sprite->surface);
    }
    ts->hidden_sprite = NULL;
    weston_compositor_schedule_repaint(ts->compositor);
}

static void on_frame(struct wl_listener* listener, void* data)
{
    struct test_seat* ts = wl_container_of(listener, ts, frame_listener);
    (void)data;
    wl_list_remove(&ts->frame_listener.link);
    wl_list_init(&ts->frame_listener.link);
    reply(ts->shot_client, run_shot(ts, ts->shot_path));
    fclose(ts->shot_client);
    ts->shot_client = NULL;
    show_sprite(ts);
}

/* Hides the pointer and asks for a frame; the answer goes out once that frame is painted. */
static void start_shot(struct test_seat* ts, const char* path, FILE* client)
{
    struct weston_output* output = first_output(ts);
    if (!output || strlen(path) >= sizeof ts->shot_path) {
        reply(client, output ? "path too long" : "no output");
        fclose(client);
        return;
    }
    snprintf(ts->shot_path, sizeof ts->shot_path, "%s", path);
    ts->shot_client = client;
    struct weston_pointer* pointer = weston_seat_get_pointer(&ts->seat);
    if (pointer && pointer->sprite && weston_view_is_mapped(pointer->sprite)) {
        weston_view_damage_below(pointer->sprite);
        weston_layer_entry_remove(&pointer->sprite->layer_link);
        ts->hidden_sprite = pointer->sprite;
    }
    ts->frame_listener.notify = on_frame;
    wl_signal_add(&output->frame_signal, &ts->frame_listener);
    weston_output_schedule_repaint(output);
}

static void list_windows(struct test_seat* ts, FILE* out)
{
    struct weston_view* view;
    wl_list_for_each(view, &ts->compositor->view_list, link)
    {
        struct weston_surface* surface = view->surface;
        if (!weston_view_is_mapped(view) || surface->width <= 0 || surface->height <= 0)
            continue;
        float x = 0, y = 0;
        weston_view_to_global_float(view, 0, 0, &x, &y);
        const char* title = NULL;
        int shell = 0;
        if (weston_surface_is_desktop_surface(surface)) {
            struct weston_desktop_surface* desktop = weston_surface_get_desktop_surface(surface);
            title = weston_desktop_surface_get_title(desktop);
            shell = 1;
        }
        fprintf(out, "%d %d %d %d %d %s\n", (int)x, (int)y, surface->width, surface->height, shell,
                title ? title : "");
    }
}

static const char* close_window(struct test_seat* ts, const char* title)
{
    struct weston_view* view;
    wl_list_for_each(view, &ts->compositor->view_list, link)
    {
        if (!weston_view_is_mapped(view) || !weston_surface_is_desktop_surface(view->surface))
            continue;
        struct weston_desktop_surface* desktop = weston_surface_get_desktop_surface(view->surface);
        const char* name = weston_desktop_surface_get_title(desktop);
        if (name && strcmp(name, title) == 0) {
            weston_desktop_surface_close(desktop);
            return NULL;
        }
    }
    return "no window with that title";
}

/* Answers the command; the connection stays open for a screenshot until its frame. */
static void run(struct test_seat* ts, char* line, FILE* out)
{
    struct timespec now;
    weston_compositor_get_time(&now);
    char word[16] = "";
    int a = 0, b = 0, used = 0;
    sscanf(line, "%15s %n", word, &used);
    const char* rest = line + used;

    if (strcmp(word, "move") == 0 && sscanf(rest, "%d %d", &a, &b) == 2) {
        notify_motion_absolute(&ts->seat, &now, a, b);
        notify_pointer_frame(&ts->seat);
        reply(out, NULL);
    } else if (strcmp(word, "button") == 0 && sscanf(rest, "%d %d", &a, &b) == 2) {
        notify_button(&ts->seat, &now, a,
                      b ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        notify_pointer_frame(&ts->seat);
        reply(out, NULL);
    } else if (strcmp(word, "key") == 0 && sscanf(rest, "%d %d", &a, &b) == 2) {
        notify_key(&ts->seat, &now, (uint32_t)a,
                   b ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
                   STATE_UPDATE_AUTOMATIC);
        reply(out, NULL);
    } else if (strcmp(word, "windows") == 0) {
        list_windows(ts, out);
        reply(out, NULL);
    } else if (strcmp(word, "close") == 0 && *rest) {
        reply(out, close_window(ts, rest));
    } else if (strcmp(word, "shot") == 0 && *rest && !ts->shot_client) {
        start_shot(ts, rest, out);
        return;
    } else {
        reply(out, "unknown command, or a screenshot already waits");
    }
    fclose(out);
}

static int on_connection(int fd, uint32_t mask, void* data)
{
    struct test_seat* ts = data;
    (void)fd;
    (void)mask;
    int client = accept(ts->listen_fd, NULL, NULL);
    if (client < 0)
        return 0;
    /* The test writes its whole line at once; a client that does not is cut off. */
    struct timeval limit = {2, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    FILE* stream = fdopen(client, "r+");
    if (!stream) {
        close(client);
        return 0;
    }
    char line[4096];
    if (fgets(line, sizeof line, stream)) {
        line[strcspn(line, "\r\n")] = '\0';
        run(ts, line, stream);
    } else {
        fclose(stream);
    }
    return 0;
}

static void on_compositor_destroy(struct wl_listener* listener, void* data)
{
    struct test_seat* ts = wl_container_of(listener, ts, destroy_listener);
    (void)data;
    wl_event_source_remove(ts->source);
    if (ts->shot_client) {
        wl_list_remove(&ts->frame_listener.link);
        fclose(ts->shot_client);
    }
    close(ts->listen_fd);
    unlink(ts->path);
    weston_seat_release(&ts->seat);
    free(ts);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[])
{
    (void)argc;
    (void)argv;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (!runtime) {
        weston_log("test-seat: XDG_RUNTIME_DIR is not set\n");
        return -1;
    }
    struct test_seat* ts = calloc(1, sizeof *ts);
    if (!ts)
        return -1;
    ts->compositor = compositor;
    if (snprintf(ts->path, sizeof ts->path, "%s/quadrel-test-seat", runtime) >=
        (int)sizeof ts->path) {
        weston_log("test-seat: the runtime folder's path is too long\n");
        free(ts);
        return -1;
    }

    weston_seat_init(&ts->seat, compositor, "test-seat");
    weston_seat_init_pointer(&ts->seat);
    weston_seat_init_keyboard(&ts->seat, NULL);

    struct sockaddr_un address = {.sun_family = AF_UNIX};
    strcpy(address.sun_path, ts->path);
    unlink(ts->path);
    ts->listen_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (ts->listen_fd < 0 || bind(ts->listen_fd, (struct sockaddr*)&address, sizeof address) != 0 ||
        listen(ts->listen_fd, 8) != 0) {
        weston_log("test-seat: cannot listen on %s: %s\n", ts->path, strerror(errno));
        if (ts->listen_fd >= 0)
            close(ts->listen_fd);
        weston_seat_release(&ts->seat);
        free(ts);
        return -1;
    }
    ts->source = wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display),
                                      ts->listen_fd, WL_EVENT_READABLE, on_connection, ts);
    ts->destroy_listener.notify = on_compositor_destroy;
    wl_signal_add(&compositor->destroy_signal, &ts->destroy_listener);
    weston_log("test-seat: listening on %s\n", ts->path);
    return 0;
}
