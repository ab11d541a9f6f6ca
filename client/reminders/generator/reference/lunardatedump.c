/* Prints every day from 1901-01-01 to 2051-03-31 as the Debian library lunar-date
 * (liblunar-date-3.0) reads it: Gregorian date, lunar year, lunar month ('*' before the number
 * of a leap month), lunar day, and the library's festival text of the day ("-" when none).
 *
 *   gcc -Wno-deprecated-declarations lunardatedump.c \
 *       $(pkg-config --cflags --libs lunar-date-3.0 glib-2.0) -o lunardatedump
 *   LANG=C.UTF-8 ./lunardatedump > lunardate.txt
 */
#include <lunar-date/lunar-date.h>
#include <stdio.h>

int main(void) {
    LunarDate *lunar = lunar_date_new();
    GDate *day = g_date_new_dmy(1, 1, 1901);
    GDate *end = g_date_new_dmy(31, 3, 2051);
    while (g_date_compare(day, end) <= 0) {
        GError *error = NULL;
        lunar_date_set_solar_date(lunar, g_date_get_year(day), g_date_get_month(day), g_date_get_day(day), 12,
                                  &error);
        if (error) {
            fprintf(stderr, "%s\n", error->message);
            return 1;
        }
        gchar *ymd = lunar_date_strftime(lunar, "%(nian) %(yue) %(ri)");
        gchar *festival = lunar_date_get_jieri(lunar, "|");
        printf("%04d-%02d-%02d %s %s\n", g_date_get_year(day), g_date_get_month(day), g_date_get_day(day), ymd,
               festival ? festival : "-");
        g_free(ymd);
        g_free(festival);
        g_date_add_days(day, 1);
    }
    return 0;
}
