# The yardstick of bench/render_vs_gnuplot.sh: what one "Выполнить" with
# N = 7 on -0.4 .. 1 with the library curve draws, done in gnuplot, the tool a
# user would otherwise reach for. The fraction is a gnuplot (recursive)
# function; gnuplot has only IEEE double: no long double.
# Run from this folder:   gnuplot -e "LEFT='l.png'; RIGHT='r.png'" job.gp
# Writes LEFT (413x317) and RIGHT (461x317), by default gp_left.png and
# gp_right.png. The drawing commands are in draw.gp. The same pictures as
# vectors: add KIND='svg' (svg terminal) or KIND='pdf' (pdfcairo, the size in
# points equal to the pixel size), with file names to match.

N  = 7
Xb = -0.4
Xe = 1.0

# k(n): (n+1)/2 for odd n, n/2 for even n (integer division on integers)
k(n) = (n % 2 == 1) ? (n + 1) / 2 : n / 2
# tail-first evaluation: cf(n, x, R) applies links n, n-1, ..., 1 to R
cf(n, x, R) = (n < 1) ? R : cf(n - 1, x, (k(n) * k(n) * x) / (n + R))
frac(x) = cf(N, x, N / (x + 1.0))
err(x)  = frac(x) - log(1.0 + x)   # gnuplot has no log1p()

LEFT  = (exists('LEFT') ? LEFT : 'gp_left.png')
RIGHT = (exists('RIGHT') ? RIGHT : 'gp_right.png')
load 'draw.gp'
