#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zelta {

// One worksheet in the old spreadsheet format (BIFF8 records inside an OLE
// compound file, the ".xls" that every spreadsheet program still opens).
// Cells are text or numbers; a number carries a number format ("0.00",
// "dd/mm/yyyy") so dates and amounts keep their native cell types.
//
//   PlanilhaXLS planilha(QStringLiteral("Plan1"));
//   planilha.texto(0, 0, QStringLiteral("Valor"), true);
//   planilha.numero(1, 0, 12.5, planilha.formato(QStringLiteral("#,##0.00")));
//   planilha.grava(arquivo);
class PlanilhaXLS {
public:
    // The format's limits.
    static constexpr int kMaxLinhas = 65536;
    static constexpr int kMaxColunas = 256;

    explicit PlanilhaXLS(const QString& nomeAba);

    // The cell style of a number format (the general one for an empty text).
    int formato(const QString& mascara);
    // Rows and columns count from 0; beyond the format's limits raises.
    void texto(int linha, int coluna, const QString& texto, bool titulo = false);
    void numero(int linha, int coluna, double valor, int formato);
    // Width in characters.
    void largura(int coluna, double caracteres);

    // The file's bytes; raises when the sheet is too large for the format.
    QByteArray arquivo() const;
    void grava(const QString& caminho) const;

private:
    struct Celula {
        bool numero = false;
        double valor = 0;
        int indiceTexto = -1;
        int estilo = 0;
    };
    void confereLimites(int linha, int coluna) const;
    QByteArray pastaDeTrabalho() const;

    QString aba_;
    QStringList formatos_;                   // custom number formats, in order
    QMap<int, QMap<int, Celula>> celulas_;    // row -> column -> cell
    QStringList textos_;                     // shared strings, first use first
    QMap<QString, int> indiceTextos_;
    QMap<int, double> larguras_;
    int totalTextos_ = 0;
};

} // namespace zelta
