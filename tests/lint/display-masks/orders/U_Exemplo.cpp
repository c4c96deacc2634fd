// A window of the fixture: two masks of its own, one written form, one mask in a comment ("#,0.00").
void exemplo(Campo& valor, Campo& peso, Texto& arquivo) {
    valor.setDisplayFormat(QStringLiteral("###,###,##0.00"));
    peso.setDisplayFormat(QStringLiteral(",0.000"));
    arquivo.escreve(formata(QStringLiteral("0.00"), valor)); /* ",0.00" */
}
