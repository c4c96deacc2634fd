// A listed window swept since: its exception keeps more than it has.
void listado(Coluna& c) { c.setDisplayFormat(QStringLiteral("#,0.00")); }
