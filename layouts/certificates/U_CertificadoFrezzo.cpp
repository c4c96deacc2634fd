#include "layouts/certificates/U_CertificadoFrezzo.h"

#include "frame/U_Texto.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_FolhaJanela.h"
#include "layouts/DescricaoVerificada.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace zelta::layouts {

namespace {

QString peso(const QVariant& v, int largura) { return ValorAlinhado(core::Decimal::fromVariant(v), "#,##0.000", largura); }
QString quantidade(const QVariant& v, int largura) {
    return ValorAlinhado(core::Decimal::fromVariant(v), "#,##0.00", largura);
}

// An observation piece as the forms print it: trimmed, no line breaks.
QString peca(const QString& texto) { return TrocaQuebraLinhaPorEspaco(texto.trimmed()); }

// The Frezzo certificates' values taken once from the first row: the sender
// and shipper carry the plant's SIF in front; these forms have no shipper
// column, the sender's stands for it.
struct CabecalhoFrezzo {
    QString remetente, embarcador, consignatario;
    QDate data;
};
CabecalhoFrezzo cabecalhoFrezzo(TF_CertificadoInspecao& f, const QVariantHash& primeira) {
    const QString sif = ColunaTexto(primeira, "SIF_EMPRESA") + QStringLiteral(" - ");
    const QString remetente = ColunaTexto(primeira, "REMETENTE");
    const QString consignatario = f.edit_consignatario->text().trimmed();
    return {sif + TextoOuValor(f.edit_remetente, remetente), sif + TextoOuValor(f.edit_embarcador, remetente),
            consignatario.isEmpty() ? ColunaTexto(primeira, "CONSIGNATARIO") : consignatario,
            DataDigitadaOu(f, primeira.value(QStringLiteral("DATA_EMISSAO")).toDate())};
}

inline QString S(const char* t) { return QString::fromLatin1(t); }
constexpr auto c17 = print::comp17;
constexpr auto N = print::normal;

// A certificate sheet whose items, closing line of asterisks and observation
// lines share the item rows of the kit's sheet band (its first row, rows a
// sheet and "CONTINUA..." below the last item of a sheet that rows continue
// from): the closing line, a literal of asterisks, and an observation piece
// (#OBS) are rows of the band, each on its own line.
struct FolhaCertificado {
    FolhaLayout folha;
    Posicao fecho;
    Posicao observacao;
};

// The asterisks of the closing line as a row of the band.
Posicao fechoAsteriscos(int coluna, int asteriscos, print::Fontes fontes) {
    return {0, coluna, u'"' + QString(asteriscos, u'*') + u'"', {}, fontes, {}, true};
}
Posicao pecaObservacao(int coluna, print::Fontes fontes) { return {0, coluna, S("#OBS"), {}, fontes, {}, true}; }

FolhaCertificado folhaCertificado(int primeiraLinha, int linhas, int colunaContinua, int continuaAbaixo,
                                  print::Fontes fontesContinua, Posicao fecho, Posicao observacao) {
    FolhaCertificado g{{}, std::move(fecho), std::move(observacao)};
    g.folha.primeiraLinha = primeiraLinha;
    g.folha.linhas = linhas;
    g.folha.textoContinua = QStringLiteral("CONTINUA...");
    g.folha.colunaContinua = colunaContinua;
    g.folha.continuaAbaixo = continuaAbaixo;
    g.folha.fontesContinua = fontesContinua;
    return g;
}

// One Frezzo form: its printer, sheet and item columns, and its own footer.
struct MembroFrezzo {
    bool para = false;
    FolhaCertificado folha;
    int colDescricao = 0, colPeso = 0, colQuantidade = 0, colNatureza = 0;
};

MembroFrezzo frezzo() {
    return {false, folhaCertificado(15, 10, 124, 0, c17, fechoAsteriscos(6, 73, N), pecaObservacao(6, c17)), 6, 68, 92, 110};
}

MembroFrezzo frezzoPara() {
    return {true, folhaCertificado(15, 14, 122, 0, c17, fechoAsteriscos(4, 73, N), pecaObservacao(4, c17)), 4, 66, 85, 108};
}

// What a sheet's footer reads: the sheet's own sums, the sums of every item
// and the item row the report stands on (the next item's at a sheet change
// among the items, else the last row).
struct SomasFolha {
    core::Decimal peso, quantidade, pesoTotal, quantidadeTotal;
};

// The footer block below the item area (rows 25 to 35, FrezzoPara's five
// below): Frezzo prints the totals once, of every item, on its last page;
// FrezzoPara each page's own.
std::vector<Posicao> posicoesRodapeFrezzo(bool para) {
    const int b = para ? 5 : 0;
    const int colDados = para ? 88 : 90;
    const QString totais = para ? QString() : kUltimaFolha;
    std::vector<Posicao> v = {
        {25 + b, para ? 23 : 22, S("NOTAS"), {}, c17},
        {25 + b, para ? 53 : 52, S("SERIE"), {}, c17},
        {25 + b, para ? 66 : 68, S("PESO"), {}, c17, totais},
        {25 + b, para ? 85 : 92, S("QUANTIDADE"), {}, c17, totais},
        {27 + b, colDados, S("REMETENTE"), {}, c17},
    };
    if (!para) v.push_back({28, 28, S("MARCA"), {}, c17});
    for (const Posicao& p : std::initializer_list<Posicao>{
             {28 + b, colDados, S("CONSIGNATARIO"), {}, c17},
             {29 + b, para ? 36 : 35, S("ORIGEM"), {}, c17},
             {29 + b, colDados, S("EMBARCADOR"), {}, c17},
             {30 + b, para ? 50 : 52, S("PLACA"), {}, c17},
             {30 + b, colDados, S("DESTINO"), {}, c17},
             {31 + b, 35, S("HORA_LACRE"), {}, c17},
             {31 + b, colDados, S("NUMERO_LACRE"), {}, c17},
         })
        v.push_back(p);
    if (!para) {
        v.push_back({33, 71, S("VIAS"), {}, {}, S("vias")});
        v.push_back({35, 54, S("PONTO_EMBARQUE"), {}, N});
    }
    const int l = 35 + b;
    v.push_back({l, para ? 75 : 92, S("DIA"), {}, N});
    v.push_back({l, para ? 98 : 102, S("MES"), {}, N});
    v.push_back({l, para ? 125 : 132, S("ANO"), {}, N});
    for (Posicao& p : v) p.ateBorda = PosicaoDeParte(p.conteudo);
    return v;
}

QVariant valorRodapeFrezzo(TF_CertificadoInspecao& f, const MembroFrezzo& m, const CabecalhoFrezzo& c,
                           const SomasFolha& fim, const QVariantHash& a, const QString& n) {
    const bool transferencia = f.CheckBox2->isChecked();
    if (n == u"NOTAS") return ColunaTexto(a, "NOTAS");
    if (n == u"SERIE") return f.edSerie->text();
    if (n == u"PESO") return ValorAlinhado(m.para ? fim.peso : fim.pesoTotal, "#,##0.000", 15);
    if (n == u"QUANTIDADE") return ValorAlinhado(m.para ? fim.quantidade : fim.quantidadeTotal, "#,##0.00", 10);
    if (n == u"REMETENTE") return transferencia ? f.edtRemetente->text() : c.remetente;
    if (n == u"MARCA")
        return transferencia
                   ? f.edtMarca->text()
                   : ColunaTexto(a, "NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + ColunaTexto(a, "SIF_EMPRESA");
    if (n == u"CONSIGNATARIO") return OuDiversos(f, c.consignatario);
    if (n == u"ORIGEM")
        return transferencia ? f.edtEstabelecimentoOrigem->text() : ColunaTexto(a, "ESTABELECIMENTO_ORIGEM");
    if (n == u"EMBARCADOR") return transferencia ? f.edtEmbarcador->text() : c.embarcador;
    if (n == u"PLACA") return ColunaTexto(a, "PLACA_VEICULO");
    if (n == u"DESTINO") return OuDiversos(f, ColunaTexto(a, "DESTINO"));
    if (n == u"HORA_LACRE") return HoraLacre(f);
    if (n == u"NUMERO_LACRE") return ColunaTexto(a, "NUMERO_LACRE");
    if (n == u"VIAS") return Picture(QStringLiteral("00"), f.edVias->value());
    if (n == u"PONTO_EMBARQUE")
        return (transferencia ? f.edtPontoEmbarque->text() : ColunaTexto(a, "PONTO_EMBARQUE")).left(21);
    if (n == u"DIA") return c.data.toString(QStringLiteral("dd"));
    if (n == u"MES") return MesExtenso(c.data.month());
    return c.data.toString(m.para ? QStringLiteral("yyyy") : QStringLiteral("yy"));
}

// An item line: the row's texts, its weight and quantity in their pictures.
QVariantHash linhaItem(const QVariantHash& row, int larguraPeso, int larguraQuantidade) {
    QVariantHash l = row;
    l.insert(S("#PESO"), peso(row.value(QStringLiteral("PESO")), larguraPeso));
    l.insert(S("#QUANTIDADE"), quantidade(row.value(QStringLiteral("QUANTIDADE")), larguraQuantidade));
    l.insert(S("#DESCRICAO50"), ColunaTexto(row, "DESCRICAO").left(50));
    return l;
}

// A line after the observation at the row the run reached, whatever the
// sheet holds.
struct LinhaLivre {
    int coluna;
    QString texto;
    print::Fontes fontes;
};

// What a sheet's block reads: the sums and the item row the report stands on.
using ValorFolha = std::function<QVariant(const SomasFolha& somas, const QVariantHash& atual, const QString& coluna)>;

const QString kItemFolha = QStringLiteral("#ITEM");
const QString kNaoItemFolha = QStringLiteral("#NAO_ITEM");

// The items, the closing asterisks, the observation's lines and the free
// lines as rows of the sheet band, the block at every sheet's end and
// "CONTINUA..." below the last item of a sheet that rows continue from.
void imprimeFolha(TF_CertificadoInspecao& f, print::RDprint& r, const FolhaCertificado& g, const LinhasLayout& itens,
                  std::span<const Posicao> item, bool haObservacao, const QStringList& pecas,
                  const std::vector<LinhaLivre>& livres, std::span<const Posicao> rodape, const ValorFolha& valor) {
    const int n = int(itens.size());
    const QString colunaPeso = S("PESO"), colunaQuantidade = S("QUANTIDADE");
    core::Decimal pesoTotal, quantidadeTotal;
    LinhasLayout linhas;
    for (int i = 0; i < n; ++i) {
        QVariantHash l = itens[size_t(i)];
        pesoTotal += core::Decimal::fromVariant(l.value(colunaPeso));
        quantidadeTotal += core::Decimal::fromVariant(l.value(colunaQuantidade));
        l.insert(kItemFolha, i);
        linhas.push_back(l);
    }
    QVariantHash fecho{{S("#ASTERISCOS"), true}, {kNaoItemFolha, true}, {S("#TOPO"), true}};
    if (!haObservacao) fecho.insert(S("#ESPACO"), true);
    linhas.push_back(fecho);
    for (const QString& p : pecas) linhas.push_back({{S("#OBS"), p}, {kNaoItemFolha, true}});
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    std::vector<std::vector<Posicao>> mapasLivres;
    for (size_t i = 0; i < livres.size(); ++i) {
        const QString coluna = QStringLiteral("#LIVRE%1").arg(i);
        mapasLivres.push_back({{0, livres[i].coluna, coluna, {}, livres[i].fontes, {}, true}});
        linhas.push_back({{coluna, livres[i].texto}, {kNaoItemFolha, true}, {S("#SEGUE"), true}});
    }
    banda.tipos = {{S("#ASTERISCOS"), {&g.fecho, 1}}, {S("#OBS"), {&g.observacao, 1}}};
    for (size_t i = 0; i < livres.size(); ++i)
        banda.tipos.push_back({QStringLiteral("#LIVRE%1").arg(i), mapasLivres[i]});
    banda.tipos.push_back({{}, item});
    FolhaLayout folha = g.folha;
    folha.somas = {colunaPeso, colunaQuantidade};
    folha.colunaNaoItem = kNaoItemFolha;
    folha.colunaForaDoTopo = S("#TOPO");
    folha.colunaSoComEspaco = S("#ESPACO");
    folha.colunaSegue = S("#SEGUE");
    folha.rodapes = {{S("bloco"), rodape}};
    folha.depoisLinha = S("diversos");
    banda.folha = folha;
    DescricaoLayout d;
    d.banda = banda;
    // The band's rows: the report's items with their printed pieces, the
    // observation's pieces and the free lines.
    QStringList colunas = ColunasDoConjunto(f.Q_Relatorio, {"#PESO", "#QUANTIDADE", "#DESCRICAO50", "#OBS"});
    for (size_t i = 0; i < livres.size(); ++i) colunas.append(QStringLiteral("#LIVRE%1").arg(i));
    d.colunas.insert(banda.fonte, colunas);

    static const QVariantHash vazia;
    // The item row the report stands on: a row after the items stands for the last.
    const auto itemDe = [&itens](const QVariantHash& l) -> const QVariantHash& {
        if (l.contains(kItemFolha)) return itens[size_t(l.value(kItemFolha).toInt())];
        return itens.empty() ? vazia : itens.back();
    };
    DadosLayout dados;
    dados.linhas.insert(banda.fonte, [&linhas] { return linhas; });
    dados.condicoes.insert(S("vias"), [&f] { return f.edVias->value() > 0; });
    dados.camposFolha.insert(S("bloco"), [&](const PassoFolha& p, const QString& coluna) {
        const SomasFolha somas{core::Decimal::fromVariant(p.somas.value(colunaPeso)),
                               core::Decimal::fromVariant(p.somas.value(colunaQuantidade)), pesoTotal, quantidadeTotal};
        return valor(somas, itemDe(p.atual), coluna);
    });
    dados.ganchosLinha.insert(S("diversos"), [&](const PassoFolha& p) {
        if (!p.linha.contains(kItemFolha)) return;
        const int proximo = std::min(p.linha.value(kItemFolha).toInt() + 1, n - 1);
        VerificaDiversos(f, itens[size_t(proximo)]);
    });
    VerificaDescricao(QStringLiteral("U_CertificadoFrezzo"), d);
    ImprimeDescricao(r, d, dados);
}

// Frezzo cuts the observation every 126 characters, each rest trimmed;
// FrezzoPara prints its first three pieces of 126 and then the degrees.
QStringList pecasFrezzo(QString o) {
    QStringList pecas;
    while (!o.isEmpty()) {
        pecas << peca(o.left(126));
        o = o.mid(126).trimmed();
    }
    return pecas;
}
QStringList pecasFrezzoPara(const QString& o) {
    QStringList pecas;
    for (int inicio = 0; inicio < 378 && inicio < o.size(); inicio += 126) pecas << peca(o.mid(inicio, 126));
    return pecas;
}

void imprimeFrezzo(TF_CertificadoInspecao& f, const MembroFrezzo& m) {
    f.RDprint2.FonteTamanhoPadrao = print::S17cpp;
    print::RDprint& r = m.para ? f.RDprint2 : f.RDprint1;
    f.Q_Relatorio.first();
    LinhasLayout linhas = LinhasDoConjunto(f.Q_Relatorio);
    const CabecalhoFrezzo c = cabecalhoFrezzo(f, linhas.empty() ? QVariantHash() : linhas.front());
    for (QVariantHash& l : linhas) l = linhaItem(l, 15, 10);
    const QString o = (f.Memo1->toPlainText() + u' ' + ObservacaoPedido(f)).trimmed();
    const std::vector<Posicao> rodape = posicoesRodapeFrezzo(m.para);
    const Posicao item[] = {{0, m.colDescricao, S("DESCRICAO"), {}, c17, {}, true},
                            {0, m.colPeso, S("#PESO"), {}, c17, {}, true},
                            {0, m.colQuantidade, S("#QUANTIDADE"), {}, c17, {}, true},
                            {0, m.colNatureza, S("NATUREZA_VOLUME"), {}, c17, {}, true}};
    const QStringList pecas = m.para ? pecasFrezzoPara(o) : pecasFrezzo(o);
    std::vector<LinhaLivre> livres;
    if (m.para && pecas.size() == 3) livres.push_back({4, f.edGrau1->text() + u' ' + f.edGrau2->text(), print::comp17});
    livres.push_back({m.folha.observacao.coluna, Temperatura(f), print::comp17});
    imprimeFolha(f, r, m.folha, linhas, item, m.para ? !o.isEmpty() : !f.Memo1->toPlainText().isEmpty(), pecas, livres,
                 rodape, [&](const SomasFolha& fim, const QVariantHash& a, const QString& n) {
                     return valorRodapeFrezzo(f, m, c, fim, a, n);
                 });
}

// Aurelca's footer block, rows 24 to 34, in the page's default font. The
// consignee, the company and the destination stand last on their lines and
// print up to the sheet's edge.
const Posicao kRodapeAurelca[] = {
    {24, 12, S("NOTAS")},          {24, 45, S("SERIE")},     {24, 75, S("GRAUS")},
    {26, 18, S("REMETENTE")},      {26, 56, S("CONSIGNATARIO"), {}, {}, {}, false, true},
    {27, 17, S("SIF")},            {28, 23, S("\"AURELCA\"")}, {28, 56, S("EMPRESA"), {}, {}, {}, false, true},
    {29, 18, S("PLACA")},          {29, 53, S("DESTINO"), {}, {}, {}, false, true}, {30, 24, S("HORA_LACRE")},
    {31, 13, S("NUMERO_LACRE")},   {32, 55, S("VIAS"), {}, {}, S("vias")},
    {34, 47, S("PONTO_EMBARQUE"), {}, c17},
    {34, 66, S("DIA")},            {34, 71, S("MES")},       {34, 89, S("ANO")},
};

QVariant valorRodapeAurelca(TF_CertificadoInspecao& f, const QString& remetente, const QString& consignatario,
                            const QDate& data, const QVariantHash& a, const QString& n) {
    if (n == u"NOTAS") return ColunaTexto(a, "NOTAS");
    if (n == u"SERIE") return f.edSerie->text();
    if (n == u"GRAUS") return f.edGrau1->text() + u' ' + f.edGrau2->text();
    if (n == u"REMETENTE") return remetente;
    if (n == u"CONSIGNATARIO") return OuDiversos(f, consignatario);
    if (n == u"SIF") return QStringLiteral("AURELCA - SIF ") + ColunaTexto(a, "SIF");
    if (n == u"EMPRESA") return f.Q_Empresa.fieldByName("NOME_EMPRESA").asString();
    if (n == u"PLACA") return ColunaTexto(a, "PLACA_VEICULO");
    if (n == u"DESTINO") return OuDiversos(f, ColunaTexto(a, "DESTINO"));
    if (n == u"HORA_LACRE") return HoraLacre(f);
    if (n == u"NUMERO_LACRE") return ColunaTexto(a, "NUMERO_LACRE");
    if (n == u"VIAS") return f.edVias->text();
    if (n == u"PONTO_EMBARQUE") return ColunaTexto(a, "PONTO_EMBARQUE").left(21);
    if (n == u"DIA") return data.toString(QStringLiteral("dd"));
    if (n == u"MES") return MesExtenso(data.month());
    return data.toString(QStringLiteral("yy"));
}

void imprimeAurelca(TF_CertificadoInspecao& f) {
    print::RDprint& r = f.RDprint1;
    AplicaPagina(r, {44, 94, {}, print::S10cpp, {}});
    f.Q_Relatorio.first();
    LinhasLayout linhas = LinhasDoConjunto(f.Q_Relatorio);
    const QVariantHash primeira = linhas.empty() ? QVariantHash() : linhas.front();
    // The billing day is asked for only when no date was typed.
    const QDate digitada = f.dataEmissao();
    const QDate data =
        digitada.isValid() ? digitada : DataFaturamento(primeira.value(QStringLiteral("CODIGO_EMPRESA")));
    const QString o = (f.Memo1->toPlainText() + u' ' + ObservacaoPedido(f)).trimmed();
    const QString remetente = TextoOuValor(f.edit_remetente, ColunaTexto(primeira, "REMETENTE"));
    const QString consignatario = TextoOuValor(f.edit_consignatario, ColunaTexto(primeira, "CONSIGNATARIO"));
    for (QVariantHash& l : linhas) l = linhaItem(l, 10, 7);
    // The page's default font but for the description.
    const FolhaCertificado g = folhaCertificado(12, 10, 4, 1, {}, fechoAsteriscos(3, 90, {}), pecaObservacao(4, {}));
    static const Posicao kItem[] = {{0, 4, S("#DESCRICAO50"), {}, c17, {}, true},
                                    {0, 55, S("#PESO"), {}, {}, {}, true},
                                    {0, 66, S("#QUANTIDADE"), {}, {}, {}, true},
                                    {0, 78, S("NATUREZA_VOLUME"), {}, {}, {}, true}};
    QStringList pecas;
    for (int inicio = 0; inicio < 258 && inicio < o.size(); inicio += 86) pecas << peca(o.mid(inicio, 86));
    imprimeFolha(f, r, g, linhas, kItem, !o.isEmpty(), pecas, {}, kRodapeAurelca,
                 [&](const SomasFolha&, const QVariantHash& a, const QString& n) {
                     return valorRodapeAurelca(f, remetente, consignatario, data, a, n);
                 });
}

} // namespace

void ImprimeCertificadoSanitarioFrezzo(TF_CertificadoInspecao** forma) { imprimeFrezzo(JanelaInformada(forma), frezzo()); }

void ImprimeCertificadoSanitarioFrezzoPara(TF_CertificadoInspecao** forma) {
    imprimeFrezzo(JanelaInformada(forma), frezzoPara());
}

void ImprimeCertificadoSanitarioAurelca(TF_CertificadoInspecao** forma) { imprimeAurelca(JanelaInformada(forma)); }

} // namespace zelta::layouts
