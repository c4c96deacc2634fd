#include "layouts/certframe/U_TotaisCertificado.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

namespace {

using V = ValorBloco;
using Q = QuandoBloco;
constexpr print::Fontes N = print::normal;

const char* const kRegistroFirmas = "\\Software\\Quorvane\\ZELTA\\Certificados\\Firmas";

// The forms' own texts, each overridable by a user setting of its name.
struct Firma {
    const char* nome;
    const char* padrao;
};
constexpr Firma kFirmas[] = {
    {"Wendora", "WENDORA"},
    {"InspecaoWendora", "SIF 2317"},
    {"Bovanti", "BOVANTI - SIF 3104"},
    {"InspecaoBovanti", "SIF 3104"},
    {"InspecaoAustrena", "SIF 2749"},
    {"InspecaoOmbrel", "SIF 1388"},
    {"SifPelmark", "SIF 1672"},
    {"SifTauresa", "SIF 4218"},
};

QString numero(const core::Decimal& valor, const char* mascara, int largura) {
    return AlinhaDireita(Picture(QString::fromLatin1(mascara), valor.toVariant()), largura);
}

QString transporte(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& d, bool dados) {
    const QString meio = d.edMeioTransporte->text(), placa = d.edPlaca->text();
    QString t;
    if (dados) {
        t = QStringLiteral("RODOVIARIO");
        if (!meio.trimmed().isEmpty()) t += QStringLiteral(" - ") + meio;
    } else if (!meio.trimmed().isEmpty()) {
        t = meio;
    }
    if (!placa.trimmed().isEmpty()) {
        if (t.isEmpty()) t = QStringLiteral("RODOVIARIO");
        t += QStringLiteral(" - ") + placa;
    }
    return t;
}

bool imprimeDados(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d) {
    return !d.Q_Verifica_Imprime_Dados.isEmpty() &&
           d.Q_Verifica_Imprime_Dados.fieldByName("IMPRIME_DADOS_CERTIFICADO").asInteger() == 1;
}

} // namespace

QString TextoFirma(const char* nome) {
    const QString chave = QString::fromLatin1(nome);
    core::UserSettings configuracao;
    if (configuracao.openKey(QString::fromLatin1(kRegistroFirmas), false)) {
        const QString texto = configuracao.readString(chave);
        if (!texto.isEmpty()) return texto;
    }
    for (const Firma& f : kFirmas)
        if (chave == QLatin1String(f.nome)) return QString::fromLatin1(f.padrao);
    return {};
}

bool MetodoC() { return LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C"); }

EmpresaCertificado EmpresaDoCertificado(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& d) {
    QVariant empresa;
    if (d.JanelaOrigem && d.SelecaoOrigem && d.SelecaoOrigem->active() && !d.SelecaoOrigem->isEmpty()) {
        const db::DataSet& s = *d.SelecaoOrigem;
        if (s.findField(QStringLiteral("CIDADE")) && s.findField(QStringLiteral("NOME_EMPRESA")))
            return {s.fieldByName("CIDADE").asString(), s.fieldByName("NOME_EMPRESA").asString()};
        empresa = s.fieldByName("CODIGO_EMPRESA").value();
    } else if (F_Nota_Avulsa) {
        empresa = F_Nota_Avulsa->EmpresaEscolhida();
    }
    db::Query q(DataBaseName(), QStringLiteral("Q_EmpresaCertificado"));
    q.open(QStringLiteral("SELECT MUNICIPIO, RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), empresa}});
    if (q.isEmpty()) return {};
    return {q.fieldByName("MUNICIPIO").asString(), q.fieldByName("RAZAO_SOCIAL").asString()};
}

namespace {

// The cells whose text is the user's or the data's, of any length.
bool textoLivre(ValorBloco v) {
    switch (v) {
    case V::Coluna:
    case V::Consignatario:
    case V::ConsignatarioOuDiversos:
    case V::DestinoOuDiversos:
    case V::MarcaOuSif:
    case V::Origem:
    case V::OrigemDigitada:
    case V::OrigemDados:
    case V::Meio:
    case V::MeioRodoviario:
    case V::PlacaRodoviario:
    case V::Transporte:
    case V::NumeroLacre:
    case V::CidadeEmpresa:
    case V::NomeEmpresa:
    case V::Firma:
    case V::Notas:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace {

const QString kMetodoC = QStringLiteral("metodoC");

QString quandoCelula(QuandoBloco q) {
    switch (q) {
    case Q::Sempre: break;
    case Q::Dados: return QStringLiteral("dados");
    case Q::SemDados: return QStringLiteral("!dados");
    case Q::Diversos: return QStringLiteral("diversos");
    case Q::NaoDiversos: return QStringLiteral("!diversos");
    case Q::ComHora: return QStringLiteral("comHora");
    }
    return {};
}

} // namespace

QuadrosRodape::QuadrosRodape(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d, std::vector<QuadroCelulas> quadros)
    : d_(d), quadros_(std::move(quadros)) {
    // A cell's content names its table and its place there ("T", "C").
    for (size_t t = 0; t < quadros_.size(); ++t) {
        std::vector<Posicao>& mapa = mapas_.emplace_back();
        for (size_t i = 0; i < quadros_[t].celulas.size(); ++i) {
            const CelulaBloco& c = quadros_[t].celulas[i];
            mapa.push_back({c.linha, c.coluna, QStringLiteral("T%1C%2").arg(t).arg(i), {}, c.fonte,
                            quandoCelula(c.quando), false, textoLivre(c.valor)});
        }
        blocos_.push_back({kFonteQuadroCurto, mapa, quadros_[t].quando, 0, {}, 0, true});
        if (quadros_[t].quando.contains(kMetodoC)) comMetodo_ = true;
    }
}

void QuadrosRodape::le() {
    if (comMetodo_) metodoC_ = MetodoC();
    empresa_.reset();
}

Condicoes QuadrosRodape::condicoes() {
    return {{kMetodoC, [this] { return metodoC_; }},
            {QStringLiteral("dados"), [this] { return imprimeDados(d_); }},
            {QStringLiteral("diversos"), [this] { return d_.ImprimeDiversos; }},
            {QStringLiteral("comHora"), [this] { return d_.ZozazoDateTimeEdit3->time() != QTime(0, 0); }}};
}

void QuadrosRodape::aplica(MembroCertificadoCurto& g) {
    auto antes = g.fimPaginaLinha;
    g.fimPaginaLinha = [this, antes](DialogoCertificado& d, const QVariantHash& atual, const QVariantHash& seguinte) {
        if (antes) antes(d, atual, seguinte);
        le();
    };
    g.quadro = blocos_;
    g.valorQuadro = [this](const QVariantHash& atual, const QVariantHash&, const QString& nome) {
        return valor(atual, nome);
    };
    const Condicoes c = condicoes();
    for (auto it = c.begin(); it != c.end(); ++it) g.condicoesQuadro.insert(it.key(), it.value());
}

QVariant QuadrosRodape::valor(const QVariantHash& atual, const QString& nome) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = d_;
    const qsizetype sep = nome.indexOf(u'C');
    const CelulaBloco& c = quadros_[nome.mid(1, sep - 1).toUInt()].celulas[nome.mid(sep + 1).toUInt()];
    const bool dados = imprimeDados(d);
    const QTime hora = d.ZozazoDateTimeEdit3->time();
    const QDate hoje = QDate::currentDate();
    const QDate emissao = atual.value(QStringLiteral("DATA_EMISSAO")).toDate();
    const auto daEmpresa = [&]() -> const EmpresaCertificado& {
        if (!empresa_) empresa_ = EmpresaDoCertificado(d);
        return *empresa_;
    };
    const auto coluna = [&atual](const char* nome) { return atual.value(QString::fromLatin1(nome)).toString(); };
    const QString diversos = QStringLiteral("DIVERSOS");
    const QString origem = coluna("ESTABELECIMENTO_ORIGEM") + QStringLiteral("- S.I.F ") + d.EdtSif->text();
    QString t;
    switch (c.valor) {
    case V::Texto: t = QString::fromUtf8(c.texto); break;
    case V::Firma: t = TextoFirma(c.texto); break;
    case V::Notas: t = coluna("NOTAS"); break;
    case V::Serie: t = d.edSerie->text(); break;
    case V::SerieUmComoTres: t = d.edSerie->text() == QStringLiteral("1") ? QStringLiteral("3") : d.edSerie->text(); break;
    case V::Peso: t = numero(d.Total_Peso, "#,##0.000", 15); break;
    case V::Quantidade: t = numero(d.Total_Quantidade, "#,##0.00", 10); break;
    case V::Quantidade3: t = numero(d.Total_Quantidade, "#,##0.000", 9); break;
    case V::Graus: t = d.edGrau1->text() + u' ' + d.edGrau2->text(); break;
    case V::Coluna: t = coluna(c.texto); break;
    case V::Consignatario: t = d.Consignatario_Ini; break;
    case V::ConsignatarioOuDiversos: t = d.ImprimeDiversos ? diversos : d.Consignatario_Ini; break;
    case V::DestinoOuDiversos: t = d.ImprimeDiversos ? diversos : coluna("DESTINO"); break;
    case V::MarcaOuSif: t = coluna("MARCA").trimmed().isEmpty() ? TextoFirma(c.texto) : coluna("MARCA"); break;
    case V::Origem: t = origem; break;
    case V::OrigemDigitada: t = d.edtEstabelecimentoOrigem->text().isEmpty() ? origem : d.edtEstabelecimentoOrigem->text(); break;
    case V::OrigemDados: t = dados ? coluna("MARCA") + QStringLiteral(" - S.I.F ") + coluna("SIF") : origem; break;
    case V::Meio: t = d.edMeioTransporte->text(); break;
    case V::MeioRodoviario: t = QStringLiteral("Rodoviário - ") + d.edMeioTransporte->text(); break;
    case V::PlacaRodoviario: t = QStringLiteral("Rodoviário - ") + d.edPlaca->text(); break;
    case V::Transporte: t = transporte(d, dados); break;
    case V::HoraLacre: t = hora.toString(QStringLiteral("HH:mm:ss")); break;
    case V::NumeroLacre: t = d.edNumeroLacre->text(); break;
    case V::Vias: t = Picture(QStringLiteral("00"), d.edVias->value()); break;
    case V::Cidade24: t = AlinhaDireita(coluna("CIDADE"), 24) + u','; break;
    case V::CidadeVirgula30: t = AlinhaDireita(coluna("CIDADE") + u',', 30); break;
    case V::Recorte: t = coluna(c.texto).left(35); break;
    case V::CidadeEmpresa: t = daEmpresa().cidade; break;
    case V::NomeEmpresa: t = daEmpresa().nome; break;
    case V::NomeEmpresa35: t = daEmpresa().nome.left(35); break;
    case V::Dia: t = hoje.toString(QStringLiteral("dd")); break;
    case V::Mes: t = MesExtenso(hoje.month()); break;
    case V::Ano2: t = hoje.toString(QStringLiteral("yy")); break;
    case V::Ano4: t = hoje.toString(QStringLiteral("yyyy")); break;
    case V::DiaEmissao: t = emissao.isValid() ? emissao.toString(QStringLiteral("dd")) : QString(); break;
    case V::MesEmissao: t = emissao.isValid() ? MesExtenso(emissao.month()) : QString(); break;
    case V::AnoEmissao4: t = emissao.isValid() ? emissao.toString(QStringLiteral("yyyy")) : QString(); break;
    }
    return t;
}

std::vector<CelulaBloco> QuadroAvulso(const MapaQuadro& m, bool guia, const char* firmaMarca) {
    const struct {
        LugarQuadro lugar;
        ValorBloco valor;
        print::Fontes fonte;
        QuandoBloco quando;
        const char* texto;
    } celulas[] = {
        {m.notas, V::Notas, print::comp17, Q::Sempre, nullptr},
        {m.serie, V::Serie, print::comp17, Q::Sempre, nullptr},
        {m.peso, V::Peso, print::comp17, Q::Sempre, nullptr},
        {m.quantidade, guia ? V::Quantidade : V::Quantidade3, print::comp17, Q::Sempre, nullptr},
        {m.graus, V::Graus, print::comp17, Q::Sempre, nullptr},
        {m.embarque, V::Coluna, print::comp17, Q::Sempre, "PONTO_EMBARQUE"},
        {m.remetente, V::Coluna, print::comp17, Q::Sempre, "REMETENTE"},
        {m.marca, firmaMarca ? V::MarcaOuSif : V::Coluna, print::comp17, Q::Sempre, firmaMarca ? firmaMarca : "MARCA"},
        {m.consignatario, V::Consignatario, print::comp17, Q::Sempre, nullptr},
        {m.origem, V::OrigemDados, print::comp17, Q::Sempre, nullptr},
        {m.embarcador, V::Coluna, print::comp17, Q::Sempre, "EMBARCADOR"},
        {m.transporte, V::Transporte, print::comp17, Q::Sempre, nullptr},
        {m.destino, V::Coluna, print::comp17, Q::Sempre, "DESTINO"},
        {m.hora, V::HoraLacre, print::comp17, Q::ComHora, nullptr},
        {m.lacre, V::NumeroLacre, print::comp17, Q::Sempre, nullptr},
        {m.vias, V::Vias, print::comp17, Q::Sempre, nullptr},
        {m.local, V::Cidade24, N, Q::Sempre, nullptr},
        {m.dia, V::Dia, N, Q::Sempre, nullptr},
        {m.mes, V::Mes, N, Q::Sempre, nullptr},
        {m.ano, V::Ano2, N, Q::Sempre, nullptr},
    };
    std::vector<CelulaBloco> r;
    for (const auto& c : celulas)
        if (c.lugar.linha > 0) r.push_back({c.lugar.linha, c.lugar.coluna, c.valor, c.fonte, c.quando, c.texto});
    return r;
}

MapaQuadro QuadroTauresa(bool guia) {
    MapaQuadro m{{31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34}, {35, 90}, {36, 34},
                 {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61}, {}, {44, 76}, {44, 100}, {44, 120}};
    if (guia) {
        m.local = {44, 39};
        m.dia = {44, 84};
        m.mes = {44, 105};
        m.ano = {44, 130};
    }
    return m;
}

namespace {

// Ombrel's certificate, by the billing method.
constexpr CelulaBloco kOmbrel[] = {
    {23, 32, V::Notas}, {23, 60, V::Serie}, {23, 76, V::Peso}, {23, 97, V::Quantidade}, {23, 113, V::Graus},
    {26, 37, V::CidadeEmpresa, print::comp17, Q::Dados}, {26, 103, V::NomeEmpresa, print::comp17, Q::Dados},
    {27, 33, V::Firma, print::comp17, Q::Sempre, "Wendora"},
    {27, 103, V::Texto, print::comp17, Q::Diversos, "DIVERSOS"},
    {26, 95, V::Consignatario, print::comp17, Q::NaoDiversos},
    {28, 47, V::Firma, print::comp17, Q::Dados, "InspecaoOmbrel"}, {28, 103, V::NomeEmpresa, print::comp17, Q::Dados},
    {29, 35, V::Meio, print::comp17, Q::SemDados}, {29, 39, V::MeioRodoviario, print::comp17, Q::Dados},
    {29, 96, V::DestinoOuDiversos},
    {30, 47, V::HoraLacre}, {30, 100, V::NumeroLacre}, {31, 87, V::Vias},
    {34, 94, V::Dia, N}, {34, 106, V::Mes, N}, {34, 135, V::Ano4, N},
};
constexpr CelulaBloco kOmbrelMetodoC[] = {
    {23, 24, V::Notas}, {23, 44, V::Serie}, {23, 66, V::Peso}, {23, 87, V::Quantidade}, {23, 103, V::Graus},
    {26, 31, V::Coluna, print::comp17, Q::Sempre, "PONTO_EMBARQUE"}, {26, 95, V::Coluna, print::comp17, Q::Sempre, "REMETENTE"},
    {28, 97, V::Coluna, print::comp17, Q::Sempre, "EMBARCADOR"},
    {26, 37, V::CidadeEmpresa, print::comp17, Q::Dados}, {26, 103, V::NomeEmpresa, print::comp17, Q::Dados},
    {27, 25, V::Firma, print::comp17, Q::Sempre, "Wendora"},
    {27, 89, V::Texto, print::comp17, Q::Diversos, "DIVERSOS"},
    {27, 99, V::Consignatario, print::comp17, Q::NaoDiversos},
    {28, 47, V::Firma, print::comp17, Q::Dados, "InspecaoOmbrel"}, {28, 103, V::NomeEmpresa, print::comp17, Q::Dados},
    {29, 28, V::Meio, print::comp17, Q::SemDados}, {29, 39, V::MeioRodoviario, print::comp17, Q::Dados},
    {29, 96, V::Texto, print::comp17, Q::Diversos, "DIVERSOS"},
    {29, 92, V::Coluna, print::comp17, Q::NaoDiversos, "DESTINO"},
    {30, 38, V::HoraLacre}, {30, 89, V::NumeroLacre}, {31, 79, V::Vias},
    {34, 87, V::Dia, N}, {34, 97, V::Mes, N}, {34, 122, V::Ano4, N},
};

// Austrena's certificate and guide: no totals.
constexpr CelulaBloco kAustrena[] = {
    {38, 25, V::Notas}, {38, 83, V::Serie}, {38, 135, V::Graus},
    {41, 34, V::Coluna, print::comp17, Q::Sempre, "PONTO_EMBARQUE"}, {41, 101, V::Coluna, print::comp17, Q::Sempre, "REMETENTE"},
    {42, 103, V::ConsignatarioOuDiversos},
    {43, 41, V::Origem, print::comp17, Q::SemDados},
    {43, 41, V::Firma, print::comp17, Q::Dados, "InspecaoAustrena"}, {43, 41, V::NomeEmpresa, print::comp17, Q::Dados},
    {43, 100, V::Coluna, print::comp17, Q::Sempre, "EMBARCADOR"},
    {44, 33, V::Meio, print::comp17, Q::SemDados}, {44, 33, V::MeioRodoviario, print::comp17, Q::Dados},
    {44, 98, V::DestinoOuDiversos},
    {45, 48, V::HoraLacre}, {46, 30, V::NumeroLacre}, {47, 99, V::Vias},
    {51, 68, V::Cidade24, N}, {51, 114, V::Dia, N}, {51, 125, V::Mes, N}, {51, 151, V::Ano4, N},
};

// Wendora's guide, by the billing method; the company's own data in both.
constexpr CelulaBloco kWendoraMetodoC[] = {
    {23, 25, V::Notas}, {23, 55, V::Serie}, {23, 71, V::Peso}, {23, 92, V::Quantidade}, {23, 107, V::Graus},
    {24, 31, V::Coluna, print::comp17, Q::Sempre, "PONTO_EMBARQUE"}, {24, 95, V::Coluna, print::comp17, Q::Sempre, "REMETENTE"},
    {25, 28, V::Firma, print::comp17, Q::Sempre, "Wendora"}, {25, 98, V::ConsignatarioOuDiversos},
    {26, 97, V::Coluna, print::comp17, Q::Sempre, "EMBARCADOR"}, {26, 41, V::Origem},
    {27, 30, V::Meio, print::comp17, Q::SemDados}, {29, 39, V::MeioRodoviario, print::comp17, Q::Dados},
    {27, 92, V::DestinoOuDiversos},
    {28, 40, V::HoraLacre}, {28, 96, V::NumeroLacre}, {29, 80, V::Vias},
    {32, 25, V::Cidade24, N}, {32, 77, V::Dia, N}, {32, 95, V::Mes, N}, {32, 126, V::Ano4, N},
    {26, 37, V::CidadeEmpresa, print::comp17, Q::Dados}, {26, 103, V::NomeEmpresa, print::comp17, Q::Dados},
    {28, 47, V::Firma, print::comp17, Q::Dados, "InspecaoWendora"}, {28, 103, V::NomeEmpresa, print::comp17, Q::Dados},
};
constexpr CelulaBloco kWendora[] = {
    {23, 32, V::Notas}, {23, 60, V::Serie}, {23, 76, V::Peso}, {23, 97, V::Quantidade}, {23, 113, V::Graus},
    {27, 33, V::Firma, print::comp17, Q::Sempre, "Wendora"}, {27, 103, V::ConsignatarioOuDiversos},
    {28, 35, V::Meio, print::comp17, Q::SemDados}, {29, 39, V::MeioRodoviario, print::comp17, Q::Dados},
    {27, 92, V::Texto, print::comp17, Q::Diversos, "DIVERSOS"},
    {29, 96, V::Coluna, print::comp17, Q::NaoDiversos, "DESTINO"},
    {30, 47, V::HoraLacre}, {30, 100, V::NumeroLacre}, {31, 87, V::Vias},
    {34, 94, V::Dia, N}, {34, 106, V::Mes, N}, {34, 135, V::Ano4, N},
    {26, 37, V::CidadeEmpresa, print::comp17, Q::Dados}, {26, 103, V::NomeEmpresa, print::comp17, Q::Dados},
    {28, 47, V::Firma, print::comp17, Q::Dados, "InspecaoWendora"}, {28, 103, V::NomeEmpresa, print::comp17, Q::Dados},
};

// Bovanti's guide: its date line is the note's issue date.
constexpr CelulaBloco kBovanti[] = {
    {24, 25, V::Notas}, {24, 55, V::Serie}, {24, 71, V::Peso}, {24, 89, V::Quantidade}, {24, 107, V::Graus},
    {27, 28, V::Coluna, print::comp17, Q::Sempre, "PONTO_EMBARQUE"}, {27, 88, V::Coluna, print::comp17, Q::Sempre, "REMETENTE"},
    {28, 26, V::Firma, print::comp17, Q::Sempre, "Bovanti"}, {28, 90, V::ConsignatarioOuDiversos},
    {29, 90, V::Coluna, print::comp17, Q::Sempre, "EMBARCADOR"}, {29, 36, V::OrigemDigitada},
    {29, 37, V::CidadeEmpresa, print::comp17, Q::Dados}, {29, 103, V::NomeEmpresa, print::comp17, Q::Dados},
    {29, 47, V::Firma, print::comp17, Q::Dados, "InspecaoBovanti"},
    {30, 27, V::Meio, print::comp17, Q::SemDados}, {30, 39, V::MeioRodoviario, print::comp17, Q::Dados},
    {30, 87, V::DestinoOuDiversos},
    {31, 38, V::HoraLacre}, {31, 89, V::NumeroLacre}, {32, 78, V::Vias},
    {35, 28, V::Cidade24, N}, {35, 73, V::DiaEmissao, N}, {35, 96, V::MesEmissao, N}, {35, 121, V::AnoEmissao4, N},
};

} // namespace

std::vector<QuadroCelulas> QuadrosTotaisCertificadoSanitario() {
    return {{kOmbrelMetodoC, kMetodoC}, {kOmbrel, u'!' + kMetodoC}};
}
std::vector<QuadroCelulas> QuadrosTotaisAustrena() { return {{kAustrena}}; }
std::vector<QuadroCelulas> QuadrosTotaisGuiaTransitoWendora() {
    return {{kWendoraMetodoC, kMetodoC}, {kWendora, u'!' + kMetodoC}};
}
std::vector<QuadroCelulas> QuadrosTotaisGuiaTransitoBovanti() { return {{kBovanti}}; }

} // namespace zelta::layouts
